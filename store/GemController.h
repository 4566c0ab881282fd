#pragma once
// The player's gems, as far as a won battle gives them.
namespace quendar {

class GemController {
public:
    static constexpr int kGemsForWinningBattle = 40;

    // Gives the gems of a won battle, the same amount in every mode.
    static void GenerateGems();
    static int Gems() { return gems; }
    static void SetGems(int value) { gems = value; }
    static int LastGemsGivenAmount() { return lastGemsGivenAmount; }

private:
    static int gems;
    static int lastGemsGivenAmount;
};

}  // namespace quendar
