#pragma once
// Memory the editor holds back while there is plenty, to give to a command
// that may run memory short. Such a command grows until an allocation fails,
// and what it must still do then (grey the window while it runs, tell the
// user why it stopped) needs memory of its own: some of the toolkit's steps
// cannot fail gracefully, and an allocation that fails inside them ends the
// editor. With the reserve given back first, those steps always find it,
// however close to a limit the editor stood when the command began.
#include <cstddef>

namespace memoryreserve {

// Enough for the toolkit to grey the window (it builds an object for every
// widget the first time each is disabled, about 100 KB) and to show a
// message box, with room to spare.
constexpr std::size_t size = std::size_t(4) << 20;

// Takes the reserve when it is not held; false when memory is already too
// short for it (it is tried again at the next call).
bool keep();
// Gives it back, so that its addresses can be mapped anew.
void giveBack();

// Gives the reserve back for as long as it lives, and takes it again once
// the command has let go of its own memory.
class Spent
{
public:
    Spent() { giveBack(); }
    ~Spent() { keep(); }
    Spent(const Spent &) = delete;
    Spent &operator=(const Spent &) = delete;
};

} // namespace memoryreserve
