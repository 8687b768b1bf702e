#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/records/describe.h"

namespace engine {

/// An asset that remembers the address it was loaded from, so that a field holding it writes back
/// the same text that scene data gave.
template <typename T>
concept AddressedAsset = requires(T& t) {
    { t.address } -> std::convertible_to<std::string>;
};

/// Finds an asset of one kind by address for fields in scene data. Installing the engine's systems
/// points it at the asset system; a test may point it at anything.
template <typename T>
struct AddressLookup {
    std::function<std::shared_ptr<T>(std::string_view)> load;

    static AddressLookup& Current() { return Application::Current().State<AddressLookup<T>>(); }
    static std::shared_ptr<T> Load(std::string_view address) {
        const auto& lookup = Current().load;
        std::shared_ptr<T> asset = lookup ? lookup(address) : nullptr;
        if (asset && asset->address.empty()) asset->address = std::string(address);
        return asset;
    }
};

/// A shared asset in scene data is its address: "art/tile"; null for none.
template <AddressedAsset T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& f, const base::Json& v, ReadContext& c) {
        if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
            f = nullptr;
            return;
        }
        if (!v.IsString()) {
            c.Error("expected an asset address");
            return;
        }
        f = AddressLookup<T>::Load(v.AsString());
        if (!f) c.Error("no asset \"" + v.AsString() + "\"");
    }
    static base::Json Write(const std::shared_ptr<T>& f) { return f ? base::Json(f->address) : base::Json(); }
};

}  // namespace engine
