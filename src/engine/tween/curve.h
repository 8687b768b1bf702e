#pragma once

#include <vector>

#include "engine/records/describe.h"

namespace engine {

/// One point of a curve: its value at a time, and the slopes on either side (value per second).
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static void Describe(TypeBuilder<CurveKey>& b);
};

/// An authored curve through keys, cubic between them; before the first key and after the last it
/// holds their values. Serves as a custom ease (time and value both from 0 to 1) and as an animation
/// track's shape.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    /// A straight line from (0, from) to (1, to).
    static Curve Linear(float from = 0, float to = 1);

    float Evaluate(float time) const;
    bool Empty() const { return keys.empty(); }
    const std::vector<CurveKey>& Keys() const { return keys; }
    /// Sorts the keys by time; readers call it after filling them.
    void Sort();

    static void Describe(TypeBuilder<Curve>& b);

private:
    std::vector<CurveKey> keys;
};

/// A curve read from data has its keys put in time order.
template <>
struct FieldCodec<Curve> {
    static void Read(Curve& f, const base::Json& v, ReadContext& c);
    static base::Json Write(const Curve& f) { return WriteFields(TypeOf<Curve>(), &f); }
};

}  // namespace engine
