#pragma once
// What the game needs of the C++ library and an older library lacks, in one place. The web build's library
// (LLVM's libc++ 13) has its coroutines under std::experimental, no std::bit_cast and no floating-point
// from_chars/to_chars; everywhere else these are the standard ones.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// The same machinery under its older names; clang finds the promise types through either.
namespace std {  // NOLINT(cert-dcl58-cpp)
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::noop_coroutine;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif

// libc++ 13 has <bit> without bit_cast; clang's builtin is what later libraries implement it with.
#include <bit>
#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {  // NOLINT(cert-dcl58-cpp)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace engine::compat {

// A decimal number (as from_chars reads it: no leading '+' or space) taking the whole of `text`, or false.
bool ParseDouble(std::string_view text, double& out);
// The shortest digits that read back as the same float, in fixed notation (no exponent).
std::string FixedShortest(float value);

namespace detail {
// The forms made with the C library, used where the C++ library has none (and compared with it in tests).
bool ParseDoubleC(std::string_view text, double& out);
std::string FixedShortestC(float value);
}  // namespace detail

}  // namespace engine::compat
