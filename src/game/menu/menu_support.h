#pragma once

// Helpers the menu components share: their log lines and the checked reading of scene lists.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class CoinTextAnimator;

// Each distinct text is logged once, as a warning: a button pressed again or a check run at
// every physics step must not flood the log with the same complaint.
class WarnOnce {
  public:
    void operator()(const std::string& text);

  private:
    std::set<std::string> seen_;
};

// "Type on /Object/Path", the way every line a menu component writes about itself begins.
[[nodiscard]] std::string describeOwner(const engine::Component& owner);

// The list holds `index`; otherwise a warning names the owner, the list and its length. Scene
// lists shorter than their companion list are scene faults that must not take the game down.
[[nodiscard]] bool hasEntry(const engine::Component& owner, WarnOnce& warn, std::string_view list,
                            size_t size, int index);

// list[index], or nullptr when the list has no such entry (warned) or the entry is unset.
template <class T>
[[nodiscard]] T* entryOf(const engine::Component& owner, WarnOnce& warn, std::string_view list,
                         const std::vector<engine::Ref<T>>& items, int index) {
    if (!hasEntry(owner, warn, list, items.size(), index)) return nullptr;
    return items[size_t(index)].get();
}

// Counts the labels of `counter` up by `coins` from the balance it holds, as an earning does;
// the wallet is the caller's to change.
void countUp(CoinTextAnimator& counter, int coins);

}  // namespace game
