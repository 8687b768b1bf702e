/*
 * Holds a square matrix as three arrays indexed by row and solves it against a right-hand side in
 * time linear in its size. Set and operator() choose the array from row minus column, and
 * ToDisplayString reads its entries through that lookup. Solve works in local arrays and leaves
 * the matrix as it was, so it can serve several right-hand sides.
 */
#include "game/widgets/spline/tri_diagonal_matrix_f.h"

#include <stdexcept>

#include <fmt/args.h>
#include <fmt/format.h>

namespace Glyphweave {

TriDiagonalMatrixF::TriDiagonalMatrixF(int n) {
    const auto size = static_cast<std::size_t>(n > 0 ? n : 0);
    A.assign(size, 0.0f);
    B.assign(size, 0.0f);
    C.assign(size, 0.0f);
}

float TriDiagonalMatrixF::operator()(int row, int col) const {
    // Entry (2, 1) has difference 1 and is A[2], while (1, 2) has difference -1 and is C[1].
    const int di = row - col;
    const auto r = static_cast<std::size_t>(row);
    if (di == 0) return B[r];
    if (di == 1) return A[r];
    if (di == -1) return C[r];
    return 0;
}

void TriDiagonalMatrixF::Set(int row, int col, float value) {
    const int di = row - col;
    const auto r = static_cast<std::size_t>(row);
    if (di == 0) {
        B[r] = value;
    } else if (di == 1) {
        A[r] = value;
    } else if (di == -1) {
        C[r] = value;
    } else {
        throw std::invalid_argument("Only the main, super, and sub diagonals can be set.");
    }
}

std::vector<float> TriDiagonalMatrixF::Solve(std::span<const float> d) const {
    const std::size_t n = B.size();
    if (d.size() != n) throw std::invalid_argument("The input d is not the same size as this matrix.");
    std::vector<float> cPrime(n), dPrime(n), x(n);
    if (n == 0) return x;
    cPrime[0] = C[0] / B[0];
    dPrime[0] = d[0] / B[0];
    for (std::size_t i = 1; i < n; ++i) {
        // With 2 on the main diagonal, 1 beside it and d = {3, 3}, row 0 gives 0.5 and 1.5; here
        // the denominator is 1.5, dPrime[1] is 1, and both unknowns come out as 1.
        const float denominator = B[i] - cPrime[i - 1] * A[i];
        cPrime[i] = C[i] / denominator;
        dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / denominator;
    }
    x[n - 1] = dPrime[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    return x;
}

std::string TriDiagonalMatrixF::ToDisplayString(std::string_view format, std::string_view prefix) const {
    const int n = N();
    if (n == 0) return "0x0 Matrix";
    const std::string entry = "{" + std::string(format) + "}";
    std::string text;
    for (int row = 0; row < n; ++row) {
        text += prefix;
        for (int col = 0; col < n; ++col) {
            // A fresh store for each entry: the placeholder reads the first argument, so a shared
            // store would keep printing the first number.
            fmt::dynamic_format_arg_store<fmt::format_context> args;
            args.push_back((*this)(row, col));
            text += fmt::vformat(entry, args);
            if (col < n - 1) text += ", ";
        }
        text += "\n";
    }
    return text;
}

}  // namespace Glyphweave
