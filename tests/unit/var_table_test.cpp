// Tests for the dictionary/label hash table: the FNV-1a hash, where keys land, growth at load 0.7 with
// re-insertion in old slot order, and removal that keeps the rest of a probe cluster reachable.
#include "runtime/var_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

std::string key(int i) { return "k" + std::to_string(i); }

// Distinct keys from k0, k1, ... grouped by their home slot in a table of `capacity` slots.
std::map<uint32_t, std::vector<std::string>> keysByHome(uint32_t capacity, int howMany) {
    std::map<uint32_t, std::vector<std::string>> byHome;
    for (int i = 0; i < howMany; ++i) byHome[fnv1aHash(key(i)) % capacity].push_back(key(i));
    return byHome;
}

int slotOf(const VarTable& t, const std::string& k) {
    for (size_t i = 0; i < t.slots.size(); ++i) {
        if (t.slots[i].used && t.slots[i].key == k) return static_cast<int>(i);
    }
    return -1;
}

TEST(Fnv1aHash, KnownVectors) {
    EXPECT_EQ(fnv1aHash(""), 2166136261u);
    EXPECT_EQ(fnv1aHash("a"), 0xe40c292cu);
    EXPECT_EQ(fnv1aHash("foobar"), 0xbf9cf968u);
    // Bytes are taken unsigned: a high byte must not be sign-extended into the XOR.
    EXPECT_EQ(fnv1aHash("\xff"), (2166136261u ^ 0xffu) * 16777619u);
}

TEST(VarTable, SetGetHasOverwrite) {
    VarTable t;
    EXPECT_EQ(t.get("x"), "");
    EXPECT_FALSE(t.has("x"));
    t.set("x", "1");
    t.set("X", "2");
    t.set("", "empty key");
    t.set("x", "3");
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.get("x"), "3");
    EXPECT_EQ(t.get("X"), "2");
    EXPECT_EQ(t.get(""), "empty key");
    EXPECT_TRUE(t.has(""));
    t.set("y", "");
    EXPECT_TRUE(t.has("y"));
    EXPECT_EQ(t.find("z"), nullptr);
}

TEST(VarTable, CollidingKeysProbeLinearlyAndWrap) {
    auto byHome = keysByHome(64, 2000);
    // Three keys sharing home 63: the second and third wrap around to slots 0 and 1.
    const std::vector<std::string>& wrap = byHome.at(63);
    ASSERT_GE(wrap.size(), 3u);
    const std::string& onZero = byHome.at(0).front();
    VarTable t;
    for (int i = 0; i < 3; ++i) t.set(wrap[i], "w" + std::to_string(i));
    EXPECT_EQ(slotOf(t, wrap[0]), 63);
    EXPECT_EQ(slotOf(t, wrap[1]), 0);
    EXPECT_EQ(slotOf(t, wrap[2]), 1);
    // A key whose home is taken by a wrapped key passes over the cluster.
    t.set(onZero, "z");
    EXPECT_EQ(slotOf(t, onZero), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.get(wrap[i]), "w" + std::to_string(i));
    EXPECT_EQ(t.get(onZero), "z");
    EXPECT_FALSE(t.has(byHome.at(1).front()));
}

// The growth rule computed independently: walk the old slots in index order and place each key at the first
// free slot from its home in the doubled table.
std::vector<std::string> expectedAfterGrowth(const VarTable& before) {
    const uint32_t capacity = static_cast<uint32_t>(before.capacity) * 2;
    std::vector<std::string> layout(capacity);
    std::vector<bool> used(capacity, false);
    for (const VarSlot& s : before.slots) {
        if (!s.used) continue;
        uint32_t i = fnv1aHash(s.key) % capacity;
        while (used[i]) i = (i + 1) % capacity;
        used[i] = true;
        layout[i] = s.key;
    }
    return layout;
}

TEST(VarTable, FortyFiveKeysFitThenAnySetGrows) {
    VarTable t;
    for (int i = 0; i < 45; ++i) t.set(key(i), std::to_string(i));
    EXPECT_EQ(t.capacity, 64);
    EXPECT_EQ(t.count, 45);
    const std::vector<std::string> expected = expectedAfterGrowth(t);
    // Overwriting an existing key still makes the growth test first.
    t.set(key(7), "seven");
    EXPECT_EQ(t.capacity, 128);
    EXPECT_EQ(t.slots.size(), 128u);
    EXPECT_EQ(t.count, 45);
    for (size_t i = 0; i < t.slots.size(); ++i) {
        EXPECT_EQ(t.slots[i].used, !expected[i].empty()) << i;
        EXPECT_EQ(t.slots[i].key, expected[i]) << i;
    }
    for (int i = 0; i < 45; ++i) EXPECT_EQ(t.get(key(i)), i == 7 ? "seven" : std::to_string(i));
}

TEST(VarTable, ManyKeysGrowRepeatedlyAndStayFindable) {
    VarTable t;
    for (int i = 0; i < 5000; ++i) t.set(key(i), std::to_string(i * 3));
    EXPECT_EQ(t.count, 5000);
    EXPECT_EQ(t.capacity, 8192);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(t.get(key(i)), std::to_string(i * 3));
}

TEST(VarTable, RemovalReseatsTheRestOfTheCluster) {
    auto byHome = keysByHome(64, 2000);
    uint32_t h = 10;
    const std::vector<std::string>& same = byHome.at(h);
    ASSERT_GE(same.size(), 3u);
    const std::string& nextHome = byHome.at(h + 1).front();
    const std::string& beyond = byHome.at(h + 6).front();
    VarTable t;
    t.set(same[0], "a");
    t.set(same[1], "b");
    t.set(nextHome, "n");  // home h+1 is taken, lands on h+2
    t.set(same[2], "c");   // lands on h+3
    t.set(beyond, "far");  // a separate cluster that must not move
    ASSERT_EQ(slotOf(t, nextHome), static_cast<int>(h + 2));
    ASSERT_EQ(slotOf(t, same[2]), static_cast<int>(h + 3));

    t.removeKey(same[0]);
    EXPECT_EQ(t.count, 4);
    EXPECT_FALSE(t.has(same[0]));
    EXPECT_EQ(slotOf(t, same[1]), static_cast<int>(h));
    EXPECT_EQ(slotOf(t, nextHome), static_cast<int>(h + 1));
    EXPECT_EQ(slotOf(t, same[2]), static_cast<int>(h + 2));
    EXPECT_FALSE(t.slots[h + 3].used);
    EXPECT_EQ(slotOf(t, beyond), static_cast<int>(h + 6));
    EXPECT_EQ(t.get(same[1]), "b");
    EXPECT_EQ(t.get(nextHome), "n");
    EXPECT_EQ(t.get(same[2]), "c");

    // Removing a key that is absent, also one whose probe crosses the cluster, changes nothing.
    t.removeKey(same[0]);
    t.removeKey("never stored");
    EXPECT_EQ(t.count, 4);
    VarTable empty;
    empty.removeKey("x");
    EXPECT_EQ(empty.count, 0);
}

TEST(VarTable, RemovalInsideAWrappedCluster) {
    auto byHome = keysByHome(64, 2000);
    const std::vector<std::string>& last = byHome.at(63);
    ASSERT_GE(last.size(), 2u);
    const std::string& first = byHome.at(0).front();
    VarTable t;
    t.set(last[0], "1");  // slot 63
    t.set(last[1], "2");  // slot 0
    t.set(first, "3");    // slot 1
    t.removeKey(last[0]);
    EXPECT_EQ(slotOf(t, last[1]), 63);
    EXPECT_EQ(slotOf(t, first), 0);
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.get(last[1]), "2");
    EXPECT_EQ(t.get(first), "3");
}

TEST(VarTable, RandomSetsAndRemovalsAgreeWithAMap) {
    VarTable t;
    std::map<std::string, std::string> reference;
    uint32_t state = 12345;
    for (int step = 0; step < 20000; ++step) {
        state = state * 1103515245u + 12345u;
        const std::string k = key(static_cast<int>((state >> 8) % 300));
        if ((state >> 20) % 3 == 0) {
            t.removeKey(k);
            reference.erase(k);
        } else {
            t.set(k, std::to_string(step));
            reference[k] = std::to_string(step);
        }
    }
    EXPECT_EQ(t.count, static_cast<int64_t>(reference.size()));
    for (int i = 0; i < 300; ++i) {
        auto it = reference.find(key(i));
        EXPECT_EQ(t.has(key(i)), it != reference.end());
        EXPECT_EQ(t.get(key(i)), it == reference.end() ? "" : it->second);
    }
}

}  // namespace
}  // namespace tarnwick
