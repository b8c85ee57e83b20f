// CARPARK_ASAN is defined when the tests are built with AddressSanitizer
// (clang or gcc), for the few tests that measure the heap or keep their
// longest drives short in that much slower build.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARPARK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(CARPARK_ASAN)
#define CARPARK_ASAN 1
#endif
