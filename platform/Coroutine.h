#pragma once
// The coroutine types in namespace std whichever standard library builds us: the web build's libc++
// still keeps them in <experimental/coroutine>, as std::experimental.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
