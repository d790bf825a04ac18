#pragma once
// A display that hands every call of the game on to the real display and, when one is set, to an
// observer first. The observer sees what the player sees, in order, without reading any widget:
// a recorder of whole games or a test. Only the real display's answers count.
#include "rules/gamedisplay.h"

#include <type_traits>

namespace vk {

namespace detail {
// What an ignored call gives back: nothing, false for a question, a box's default answer.
template <typename Result, typename... Arguments>
Result ignoreCall(const Arguments&... arguments)
{
    if constexpr (std::is_same_v<Result, MsgAnswer>) {
        return defaultAnswer(arguments...);
    } else {
        ((void)arguments, ...);
        return Result();
    }
}
} // namespace detail

// An observer that lets every call pass; derive from it and override what you want to see.
class GameDisplayObserver : public GameDisplay {
public:
#define VK_IGNORE_CALL(Result, name, parameters, arguments) \
    Result name parameters override { return detail::ignoreCall<Result> arguments; }
    VK_GAME_DISPLAY_CALLS(VK_IGNORE_CALL)
#undef VK_IGNORE_CALL
    bool HasFlipFrame(char, int) const override { return false; }
};

class DisplayTee : public GameDisplay {
public:
    explicit DisplayTee(GameDisplay& display) : display_(display) {}
    // nullptr: no observer.
    void setObserver(GameDisplay* observer) { observer_ = observer; }

private:
    // The observer first, so that it sees a modal form's call before the form runs.
    template <typename Result, typename... Parameters>
    auto both(Result (GameDisplay::*call)(Parameters...))
    {
        return [this, call](const auto&... arguments) -> Result {
            if (observer_)
                (observer_->*call)(arguments...);
            return (display_.*call)(arguments...);
        };
    }

public:
#define VK_PASS_CALL(Result, name, parameters, arguments) \
    Result name parameters override { return both(&GameDisplay::name) arguments; }
    VK_GAME_DISPLAY_CALLS(VK_PASS_CALL)
#undef VK_PASS_CALL
    // A question, not a change on screen: only the real display is asked.
    bool HasFlipFrame(char letter, int frame) const override { return display_.HasFlipFrame(letter, frame); }

private:
    GameDisplay& display_;
    GameDisplay* observer_ = nullptr;
};

} // namespace vk
