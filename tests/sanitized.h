#pragma once
// LUMAFORM_ASAN is defined in a build under AddressSanitizer, whose shadow
// memory needs more addresses than any address-space limit of a test
// leaves: the tests that set one skip there.
#if defined(__SANITIZE_ADDRESS__)
#define LUMAFORM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMAFORM_ASAN 1
#endif
#endif
