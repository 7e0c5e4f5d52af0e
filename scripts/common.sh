# Shared by the scripts: install what is missing, then build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${LUMAFORM_BUILD:-$ROOT/build}
# nproc counts the processors this process may run on (its CPU affinity, as
# taskset or a container's CPU set limits it), not the host's.
JOBS=${LUMAFORM_JOBS:-$(nproc)}

# The tab title tests run on a virtual X server (xvfb) under the desktop
# themes Debian ships for Qt 5 (qt5ct, the GTK 3 theme). The editor asks the
# window manager for its frame through libxcb; the screen-fit tests drag its
# window by the title bar with xdotool. zlib sums the export's files.
PACKAGES="cmake g++ make qtbase5-dev libquazip1-qt5-dev zlib1g-dev libxcb1-dev xvfb qt5ct qt5-gtk-platformtheme openbox xdotool"

install_missing() {
  local missing=""
  for p in $PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=" $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
  fi
}

build() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" -j"$JOBS"
}

# Configures the clang build in FOLDER with the sanitizers on, for the
# tests (LUMAFORM_SANITIZE) or the fuzz targets (LUMAFORM_FUZZ):
#   configure_sanitized FOLDER OPTION
# Debug keeps Qt's own index checks (Q_ASSERT) in the inlined containers.
configure_sanitized() {
  install_missing clang libclang-rt-dev
  cmake -S "$ROOT" -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -D"$2"=ON -DLUMAFORM_BENCH=OFF >/dev/null
}
