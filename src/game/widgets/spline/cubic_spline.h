#pragma once

#include <limits>
#include <span>
#include <vector>

namespace Glyphweave {

/// A cubic spline through knots with strictly increasing x, each end either natural or with a
/// given slope, and its parametric form for smoothing a polyline. Failures throw
/// std::invalid_argument or std::logic_error with the reason.
class CubicSpline {
public:
    static constexpr float kNatural = std::numeric_limits<float>::quiet_NaN();

    CubicSpline() = default;
    CubicSpline(std::span<const float> x, std::span<const float> y, float startSlope = kNatural,
                float endSlope = kNatural, bool debug = false);

    /// Fits the knots; a NaN slope leaves that end natural.
    void Fit(std::span<const float> x, std::span<const float> y, float startSlope = kNatural, float endSlope = kNatural,
             bool debug = false);
    /// Values at ascending x.
    std::vector<float> Eval(std::span<const float> x, bool debug = false);
    std::vector<float> EvalSlope(std::span<const float> x, bool debug = false);
    std::vector<float> FitAndEval(std::span<const float> x, std::span<const float> y, std::span<const float> xs,
                                  float startSlope = kNatural, float endSlope = kNatural, bool debug = false);
    static std::vector<float> Compute(std::span<const float> x, std::span<const float> y, std::span<const float> xs,
                                      float startSlope = kNatural, float endSlope = kNatural, bool debug = false);

    /// Resamples the polyline (x, y) at `nOutputPoints` points evenly spaced along its chord
    /// length. An end direction with a NaN component leaves that end natural.
    static void FitParametric(std::span<const float> x, std::span<const float> y, int nOutputPoints,
                              std::vector<float>& xs, std::vector<float>& ys, float firstDx = kNatural,
                              float firstDy = kNatural, float lastDx = kNatural, float lastDy = kNatural);

private:
    /// The piece that holds x, walking on from the last one; x must not go down.
    int PieceFor(float x);

    std::vector<float> a, b;
    std::vector<float> xOrig, yOrig;
    int _lastIndex = 0;
};

}  // namespace Glyphweave
