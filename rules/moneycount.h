#pragma once
// The slow-motion count of a money display from one value to another in a hundred steps of a
// 10 ms timer: the game's money displays and the standings' totals count alike.
#include <cstdint>

namespace vk {

struct MoneyCount {
    std::int32_t ZaehlerVon = 0;
    std::int32_t ZaehlerBis = 0;
    std::int32_t ZaehlerSchritt = 1;

    void start(std::int32_t from, std::int32_t to)
    {
        ZaehlerVon = from;
        ZaehlerBis = to;
        ZaehlerSchritt = 1;
    }
    // One step: show gets this step's value (truncated toward zero), and at the last step the
    // target as well. True when the count has ended.
    template <class Show>
    bool step(Show&& show)
    {
        const double value = static_cast<double>(ZaehlerBis - ZaehlerVon) / 100.0 * ZaehlerSchritt + ZaehlerVon;
        show(static_cast<std::int32_t>(value));
        ZaehlerSchritt += 1;
        if (ZaehlerSchritt < 100)
            return false;
        show(ZaehlerBis);
        return true;
    }
};

} // namespace vk
