// The LAPACK routines v4 uses, through their Fortran interface:
// every argument by address, arrays column by column, and after the
// arguments the lengths of the character arguments, which code compiled by
// gfortran may read. Rows and pivots count from 1 as LAPACK's do.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>

extern "C" {

// The workspace query (lwork = -1) of the Bunch–Kaufman factorization
// A = L·D·Lᵀ: the size it wants, n times its panel width, in work[0].
void dsytrf_(const char* uplo, const int* n, double* a, const int* lda, int* ipiv, double* work, const int* lwork,
             int* info, std::size_t uploLength);
// One panel of that factorization, of at most nb columns (kb taken), the
// trailing matrix updated.
void dlasyf_(const char* uplo, const int* n, const int* nb, int* kb, double* a, const int* lda, int* ipiv, double* w,
             const int* ldw, int* info, std::size_t uploLength);
// The same factorization unblocked.
void dsytf2_(const char* uplo, const int* n, double* a, const int* lda, int* ipiv, int* info,
             std::size_t uploLength);
// b := A⁻¹·b from the factors.
void dsytrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, const int* ipiv,
             double* b, const int* ldb, int* info, std::size_t uploLength);
// OpenBLAS's count of threads, where OpenBLAS is the BLAS (weak: null on
// the reference libraries, which have none).
int openblas_get_num_threads() __attribute__((weak));
void openblas_set_num_threads(int threads) __attribute__((weak));

} // extern "C"

#pragma GCC visibility pop
