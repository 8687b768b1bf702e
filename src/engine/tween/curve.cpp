/*
 * Evaluates a curve by finding the two keys around a time and blending their values and slopes.
 * That search needs keys in time order, so both the constructor and the codec sort them.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace engine {

void CurveKey::Describe(TypeBuilder<CurveKey>& b) {
    b.Field("time", &CurveKey::time);
    b.Field("value", &CurveKey::value);
    b.Field("inTangent", &CurveKey::inTangent);
    b.Field("outTangent", &CurveKey::outTangent);
}

Curve::Curve(std::vector<CurveKey> keys_) : keys(std::move(keys_)) { Sort(); }

Curve Curve::Linear(float from, float to) {
    // The keys are one unit apart, so the difference is the slope: from 2 to 6 it is 4, and time
    // 0.25 gives 3.
    const float slope = to - from;
    return Curve({{0, from, slope, slope}, {1, to, slope, slope}});
}

void Curve::Sort() {
    // The stable sort keeps keys of equal time in their given order, which decides the values on
    // either side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time; the end checks above keep a key on both sides of it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite: the tangents are slopes per unit of time, so they scale with the span.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void Curve::Describe(TypeBuilder<Curve>& b) { b.Field("keys", &Curve::keys); }

void FieldCodec<Curve>::Read(Curve& f, const base::Json& v, ReadContext& c) {
    if (!v.IsObject()) {
        c.Error("expected an object");
        return;
    }
    ReadFields(TypeOf<Curve>(), &f, v, c);
    // ReadFields fills the keys directly, bypassing the constructor's sort.
    f.Sort();
}

}  // namespace engine
