#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/records/describe.h"

namespace engine {

/// An asset that remembers the address it was loaded from, so that a field holding it writes back
/// the same text that scene data gave.
template <typename T>
concept AddressedAsset = requires(T& t) {
    { t.address } -> std::convertible_to<std::string>;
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
        Assets* assets = Application::Current().FindSystem<Assets>();
        f = assets ? assets->Load<T>(v.AsString()) : nullptr;
        // The asset remembers its address, so the field writes back what the data said.
        if (f && f->address.empty()) f->address = v.AsString();
        if (!f) c.Error("no asset \"" + v.AsString() + "\"");
    }
    static base::Json Write(const std::shared_ptr<T>& f) { return f ? base::Json(f->address) : base::Json(); }
};

}  // namespace engine
