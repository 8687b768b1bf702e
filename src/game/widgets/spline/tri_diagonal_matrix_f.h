#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Glyphweave {

/// An n × n matrix that is zero off its three middle diagonals, solved by forward elimination and
/// back substitution without pivoting (enough for the diagonally dominant systems of a spline).
class TriDiagonalMatrixF {
public:
    std::vector<float> A;  // sub-diagonal; A[0] is not part of the matrix
    std::vector<float> B;  // main diagonal
    std::vector<float> C;  // super-diagonal; C[n-1] is not part of the matrix

    explicit TriDiagonalMatrixF(int n);

    int N() const { return static_cast<int>(B.size()); }
    float operator()(int row, int col) const;
    /// Throws std::invalid_argument off the three diagonals.
    void Set(int row, int col, float value);
    /// Throws std::invalid_argument when d is not n long.
    std::vector<float> Solve(std::span<const float> d) const;
    /// Every entry, one row a line after the prefix; `format` is a number format such as ":.2f".
    std::string ToDisplayString(std::string_view format, std::string_view prefix) const;
};

}  // namespace Glyphweave
