/*
 * Fits a smooth curve through knots and evaluates it or its slope. Fit solves a tridiagonal system
 * for the slope at every knot and turns the slopes into two coefficients, a and b, per piece; the
 * evaluators find the piece for each x and apply them. An empty a marks a spline not yet fitted,
 * which both evaluators refuse. FitParametric fits x and y separately over the distance travelled,
 * so a path may turn back in x.
 */
#include "game/widgets/spline/cubic_spline.h"

#include <cmath>
#include <stdexcept>

#include "base/log.h"
#include "game/widgets/spline/tri_diagonal_matrix_f.h"

namespace Glyphweave {

namespace {
/// Unit length, or NaN in both when either is NaN.
void Normalise(float& dx, float& dy) {
    if (std::isnan(dx) || std::isnan(dy)) {
        dx = dy = CubicSpline::kNatural;
        return;
    }
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= std::numeric_limits<float>::denorm_min()) {
        throw std::invalid_argument("The input vector is too small to be normalized.");
    }
    dx /= length;
    dy /= length;
}
}  // namespace

CubicSpline::CubicSpline(std::span<const float> x, std::span<const float> y, float startSlope, float endSlope,
                         bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
}

// x has to rise strictly, because its gaps are divisors here and PieceFor walks the knots upwards.
void CubicSpline::Fit(std::span<const float> x, std::span<const float> y, float startSlope, float endSlope, bool) {
    if (std::isinf(startSlope) || std::isinf(endSlope)) {
        throw std::invalid_argument("startSlope and endSlope cannot be infinity.");
    }
    if (x.size() != y.size() || x.size() < 2) throw std::invalid_argument("A fit needs two or more knots and a value each.");
    const std::size_t n = x.size();
    TriDiagonalMatrixF m(static_cast<int>(n));
    std::vector<float> r(n);
    const auto h = [&x](std::size_t i) { return x[i + 1] - x[i]; };
    const auto delta = [&y](std::size_t i) { return y[i + 1] - y[i]; };

    // A NaN slope means a natural end: the row demands a zero second derivative there. A given
    // slope is pinned by a row that reads k[0] = startSlope.
    if (std::isnan(startSlope)) {
        const float h0 = h(0);
        m.C[0] = 1 / h0;
        m.B[0] = 2 * m.C[0];
        r[0] = 3 * delta(0) / (h0 * h0);
    } else {
        m.B[0] = 1;
        r[0] = startSlope;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Each inner row makes the second derivatives of the two pieces meeting at knot i equal.
        // Knots 0, 1, 2 with values 0, 1, 0 and natural ends give the slopes 1.5, 0, -1.5.
        const float h0 = h(i - 1), h1 = h(i);
        m.A[i] = 1 / h0;
        m.C[i] = 1 / h1;
        m.B[i] = 2 * (m.A[i] + m.C[i]);
        r[i] = 3 * (delta(i - 1) / (h0 * h0) + delta(i) / (h1 * h1));
    }
    if (std::isnan(endSlope)) {
        const float hl = h(n - 2);
        m.A[n - 1] = 1 / hl;
        m.B[n - 1] = 2 * m.A[n - 1];
        r[n - 1] = 3 * delta(n - 2) / (hl * hl);
    } else {
        m.B[n - 1] = 1;
        r[n - 1] = endSlope;
    }

    const std::vector<float> k = m.Solve(r);
    a.assign(n - 1, 0.0f);
    b.assign(n - 1, 0.0f);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // a and b measure how far the end slopes depart from the straight chord. In the example
        // above piece 0 gets a = 0.5 and b = 1.
        a[i] = k[i] * h(i) - delta(i);
        b[i] = -k[i + 1] * h(i) + delta(i);
    }
    xOrig.assign(x.begin(), x.end());
    yOrig.assign(y.begin(), y.end());
}

int CubicSpline::PieceFor(float x) {
    // The search only moves forward, so an x left of the current piece is refused, and so is one
    // below the first knot.
    if (x < xOrig[static_cast<std::size_t>(_lastIndex)]) throw std::invalid_argument("The X values to evaluate must be sorted.");
    // An x on an inner knot belongs to the piece that ends there; an x past the last knot
    // extrapolates the last piece.
    const int lastPiece = static_cast<int>(xOrig.size()) - 2;
    while (_lastIndex < lastPiece && xOrig[static_cast<std::size_t>(_lastIndex + 1)] < x) ++_lastIndex;
    return _lastIndex;
}

std::vector<float> CubicSpline::Eval(std::span<const float> x, bool debug) {
    if (a.empty()) throw std::logic_error("Fit must be called before you can evaluate.");
    std::vector<float> y(x.size());
    // Restarts the search for a new batch. Both evaluators share this index, so two evaluations
    // must not overlap on one spline.
    _lastIndex = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto j = static_cast<std::size_t>(PieceFor(x[i]));
        const float t = (x[i] - xOrig[j]) / (xOrig[j + 1] - xOrig[j]);
        // The chord plus a correction that vanishes at t = 0 and t = 1, so the curve meets its
        // knots. In Fit's example x = 0.5 gives 0.5 + 0.25 * 0.75 = 0.6875.
        y[i] = (1 - t) * yOrig[j] + t * yOrig[j + 1] + t * (1 - t) * (a[j] * (1 - t) + b[j] * t);
        if (debug) base::Log::Debug("xs = {}, j = {}, t = {}", x[i], j, t);
    }
    return y;
}

std::vector<float> CubicSpline::EvalSlope(std::span<const float> x, bool debug) {
    if (a.empty()) throw std::logic_error("Fit must be called before you can evaluate.");
    std::vector<float> slopes(x.size());
    _lastIndex = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto j = static_cast<std::size_t>(PieceFor(x[i]));
        const float h = xOrig[j + 1] - xOrig[j];
        const float t = (x[i] - xOrig[j]) / h;
        const float dy = yOrig[j + 1] - yOrig[j];
        // Eval's formula differentiated in t by the product rule, then divided by h to give a
        // slope in x.
        slopes[i] = dy / h + (1 - 2 * t) * (a[j] * (1 - t) + b[j] * t) / h + t * (1 - t) * (b[j] - a[j]) / h;
        if (debug) base::Log::Debug("xs = {}, j = {}, t = {}", x[i], j, t);
    }
    return slopes;
}

std::vector<float> CubicSpline::FitAndEval(std::span<const float> x, std::span<const float> y,
                                           std::span<const float> xs, float startSlope, float endSlope, bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
    return Eval(xs, debug);
}

std::vector<float> CubicSpline::Compute(std::span<const float> x, std::span<const float> y, std::span<const float> xs,
                                        float startSlope, float endSlope, bool debug) {
    CubicSpline spline;
    return spline.FitAndEval(x, y, xs, startSlope, endSlope, debug);
}

void CubicSpline::FitParametric(std::span<const float> x, std::span<const float> y, int nOutputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
    const std::size_t n = x.size();
    std::vector<float> dists(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        const float dx = x[i] - x[i - 1], dy = y[i] - y[i - 1];
        // Running chord length: (0, 0), (3, 4), (3, 10) get 0, 5, 11. Neighbouring points must
        // differ, or Fit would divide by a zero gap.
        dists[i] = dists[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    const auto m = static_cast<std::size_t>(nOutputPoints > 0 ? nOutputPoints : 0);
    std::vector<float> times(m, 0.0f);
    // The times run evenly from 0 to the full length: 12 output points over a length of 11 are 1
    // apart.
    const float dt = m > 1 ? dists[n - 1] / static_cast<float>(m - 1) : 0.0f;
    for (std::size_t k = 1; k < m; ++k) times[k] = times[k - 1] + dt;

    Normalise(firstDx, firstDy);
    Normalise(lastDx, lastDy);
    CubicSpline xSpline(dists, x, firstDx / dt, lastDx / dt);
    xs = xSpline.Eval(times);
    CubicSpline ySpline(dists, y, firstDy / dt, lastDy / dt);
    ys = ySpline.Eval(times);
}

}  // namespace Glyphweave
