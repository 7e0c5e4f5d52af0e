// The CRC-32 of the editor's own checks (the sum a zip keeps of each entry),
// taken of every byte the export stages and of the package it reads back.
// Those are tens of megabytes for a large skin, and zlib's table-driven sum
// takes about as long over them as a tenth of the whole export; where the
// processor multiplies without carries, the bytes are folded 64 at a time
// instead, giving the same sum several times faster. zlib sums the rest.
#include "savefile.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LUMAFORM_FOLDED_CRC 1
#endif

namespace savefile {

#ifdef LUMAFORM_FOLDED_CRC
namespace {

// `x` (two 64-bit halves) carried on by as many bits as `k`'s constants
// stand for, and the next 16 bytes `next` added.
__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i k, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const char *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

// The CRC-32 register `crc` (not inverted) carried on over `size` bytes, a
// multiple of 16 and at least 64: four lanes of 16 bytes are folded forward
// 64 bytes at a time, then into one, which is reduced to 32 bits. The
// constants are powers of x modulo the CRC-32 polynomial, bit-reflected as
// the sum is.
__attribute__((target("pclmul,sse4.1"))) quint32 folded(quint32 crc, const char *data, qint64 size)
{
    const __m128i by64 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i by4 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i polynomial = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(int(crc)));
    __m128i x1 = load(data + 16);
    __m128i x2 = load(data + 32);
    __m128i x3 = load(data + 48);
    for (data += 64, size -= 64; size >= 64; data += 64, size -= 64) {
        x0 = fold(x0, by64, load(data));
        x1 = fold(x1, by64, load(data + 16));
        x2 = fold(x2, by64, load(data + 32));
        x3 = fold(x3, by64, load(data + 48));
    }
    x0 = fold(fold(fold(x0, by16, x1), by16, x2), by16, x3);
    for (; size >= 16; data += 16, size -= 16)
        x0 = fold(x0, by16, load(data));
    // 128 bits to 64, to 32, then the remainder by Barrett's reduction.
    __m128i x = _mm_xor_si128(_mm_clmulepi64_si128(x0, by16, 0x10), _mm_srli_si128(x0, 8));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), by4, 0x00), _mm_srli_si128(x, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), polynomial, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), polynomial, 0x00);
    return quint32(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool canFold()
{
    static const bool can = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return can;
}

} // namespace
#endif

quint32 crc32(quint32 crc, const char *data, qint64 size)
{
#ifdef LUMAFORM_FOLDED_CRC
    if (size >= 64 && canFold()) {
        const qint64 bulk = size & ~qint64(15);
        crc = ~folded(~crc, data, bulk);
        data += bulk;
        size -= bulk;
    }
#endif
    return quint32(::crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(size)));
}

} // namespace savefile
