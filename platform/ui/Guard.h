#pragma once

#include <QMetaObject>
#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

// Applies the guard's rules to the exception being handled; call it only inside a catch block.
// Abort is dropped silently; any other exception goes to the module application's exception handler
// (a plain error box when none is installed); when that handler throws, a plain error box shows the
// handler's own failure. Nothing escapes: Qt's event loop cannot carry exceptions.
void handleCurrentException() noexcept;

// Runs a UI-called handler through the guard. Returns false when it ended with an exception.
template <typename Action> bool runGuarded(Action&& action) noexcept {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

namespace detail {

template <typename> inline constexpr bool alwaysFalse = false;

// Calls the handler with as many of the signal's leading arguments as it takes, as Qt's connect() does.
template <typename Handler, typename Args, std::size_t... I>
void callWithLeading(Handler& handler, Args& args, std::index_sequence<I...>) {
    if constexpr (std::is_invocable_v<Handler&, std::tuple_element_t<I, Args>...>)
        std::invoke(handler, std::get<I>(args)...);
    else if constexpr (sizeof...(I) == 0)
        static_assert(alwaysFalse<Handler>, "the handler does not accept the signal's arguments");
    else
        callWithLeading(handler, args, std::make_index_sequence<sizeof...(I) - 1>());
}

} // namespace detail

// Connects a signal to a handler that runs through the guard; the connection lives as long as the
// sender and the context. The handler is a callable or a member function of the context. Every handler
// the UI calls is connected this way, never with a plain QObject::connect().
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Context* context,
                                       Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return connectGuarded(
            sender, signal, context,
            [context, handler](auto&&... args) -> decltype(std::invoke(
                                                   handler, context, std::forward<decltype(args)>(args)...)) {
                return std::invoke(handler, context, std::forward<decltype(args)>(args)...);
            });
    } else {
        return QObject::connect(
            sender, signal, context, [handler = std::move(handler)](auto&&... args) mutable {
                runGuarded([&] {
                    auto arguments = std::forward_as_tuple(args...);
                    detail::callWithLeading(handler, arguments, std::make_index_sequence<sizeof...(args)>());
                });
            });
    }
}

} // namespace ui
