#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/random.h"
#include "engine/core/random.h"

namespace Vexmoor {

/// Shuffling, picking and stable sorting of lists. Shuffle keeps one generator of its own for the
/// process, seeded when first used.
class ListExtensions {
public:
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        base::Random& rng = Generator();
        for (std::size_t n = list.size(); n > 1; --n) {
            const auto k = static_cast<std::size_t>(rng.Int(0, static_cast<std::int32_t>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }

    /// An element chosen by the engine's random source; none for an empty list.
    template <typename T>
    static std::optional<T> Random(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(list.size())))];
    }

    /// Stable: elements that compare equal keep their order.
    template <typename T>
    static void InsertionSort(std::vector<T>* list, const std::function<int(const T&, const T&)>& comparison) {
        if (list == nullptr) throw std::invalid_argument("list");
        if (!comparison) throw std::invalid_argument("comparison");
        for (std::size_t i = 1; i < list->size(); ++i) {
            T taken = std::move((*list)[i]);
            std::size_t j = i;
            while (j > 0 && comparison((*list)[j - 1], taken) > 0) {
                (*list)[j] = std::move((*list)[j - 1]);
                --j;
            }
            (*list)[j] = std::move(taken);
        }
    }

    static base::Random& Generator();
};

}  // namespace Vexmoor
