#pragma once
// Loads the shop catalogue and the shop save record.
namespace quendar {

class ShopLoader {
public:
    static void Load();
    static int loadCount;
};

}  // namespace quendar
