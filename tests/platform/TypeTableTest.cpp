/*
 * Fills a type-keyed table with a hundred distinct types, then checks that each finds its own
 * value, that unknown types find null and that a second insert replaces the first.
 */
#include "platform/core/TypeTable.h"

#include <gtest/gtest.h>

#include <array>
#include <typeinfo>
#include <utility>

namespace {

// Each N makes a separate type with its own type_info, which gives many keys without writing them
// out.
template <int N>
struct Kind {};

// The infos of Kind<0> .. Kind<N-1>.
template <std::size_t... I>
std::array<const std::type_info*, sizeof...(I)> Infos(std::index_sequence<I...>) {
    return {&typeid(Kind<static_cast<int>(I)>)...};
}

}  // namespace

TEST(TypeTableTest, EveryTypeFindsItsOwnValueThroughGrowthAndNoneIsFoundForAnUnknownType) {
    platform::TypeTable<int> table;
    EXPECT_EQ(table.Find(typeid(int)), nullptr);  // empty
    const auto infos = Infos(std::make_index_sequence<100>{});  // past two growths of the table
    std::array<int, 100> values{};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        values[i] = static_cast<int>(i);
        table.Insert(*infos[i], &values[i]);
    }
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // Looked up after the last insert, so entries must have survived the growths.
        ASSERT_NE(table.Find(*infos[i]), nullptr) << i;
        EXPECT_EQ(*table.Find(*infos[i]), static_cast<int>(i));
    }
    EXPECT_EQ(table.Find(typeid(double)), nullptr);
    int replacement = -1;
    table.Insert(*infos[7], &replacement);
    EXPECT_EQ(table.Find(*infos[7]), &replacement);
}
