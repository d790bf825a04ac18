#pragma once
// Ranking of the players by the bonus rule, and whether the leader has earned the bonus round.
#include "rules/gamestate.h"

namespace vk {

// The bonus rules (setting RegelnBonus): by total, by rounds won, by money of won rounds.
enum : std::int32_t { RuleMoney = 1, RuleRounds = 2, RuleMoneyRounds = 3 };

// The key by which the rule ranks an entry.
std::int32_t RankKey(const TRangEintrag& entry, std::int32_t rule);
// Fills Rangliste 1..SpielerAnzahl from the players and sorts it by the rule, descending; equal
// keys keep the player order.
void CreateRanking(GameState& state, std::int32_t rule);
// True when the first of the ranking leads the second strictly by the rule (always with one player).
bool BonusEarned(const GameState& state, std::int32_t rule);
// The player (1..SpielerAnzahl) for whom ranking entry 1 stands.
std::int32_t FirstRankPlayer(const GameState& state);

} // namespace vk
