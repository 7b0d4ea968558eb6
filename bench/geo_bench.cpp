// Matrix product, inversion and point transform in the value tier and the public tier, each beside a plain
// struct doing the same arithmetic, so the cost of the tiers' virtual calls, working copies and allocations shows.
#include "vkcaipArtboardPoint.h"
#include "vkccorePoint.h"
#include "vkccoreTransformMatrix.h"
#include "vkcgeoTransformMatrix.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fields are filled by position in the initialisers below, so their order must stay. The pair a, b
// is the image of the x unit vector, c, d that of the y unit vector, and tx, ty the shift.
struct Plain {
    double a, b, c, d, tx, ty;
};

// Composes so that m1 acts first and m2 second. With {2, 0, 0, 3, 1, 1} and {1, 0.25, 0.5, 1, -4,
// 2} the result is {2, 0.5, 1.5, 3, -2.5, 3.25}: the shift (1, 1) of m1 is itself sent through m2.
inline Plain multiply(const Plain& m1, const Plain& m2) {
    return {m1.a * m2.a + m1.b * m2.c, m1.a * m2.b + m1.b * m2.d,           m1.c * m2.a + m1.d * m2.c,
            m1.c * m2.b + m1.d * m2.d, m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
}

// Returns false and leaves the identity in out when m counts as singular. The identity is stored
// before m is read, so out must not be the same object as m.
inline bool invert(const Plain& m, Plain& out) {
    out = {1, 0, 0, 1, 0, 0};
    const double det = m.a * m.d - m.c * m.b;
    // The limit is absolute, not relative to the size of the entries: a uniform scale by 0.0005
    // has determinant 2.5e-7 and is refused. The smallest determinant in kMatrices is 0.37 in
    // magnitude, so the timed loop goes through the divisions on each pass.
    if (std::fabs(0 - det) < 1e-6) {
        return false;
    }
    // The last two terms undo the shift after the linear part is inverted. {2, 0, 0, 3, 1, 1} has
    // determinant 6 and gives {1/2, 0, 0, 1/3, -1/2, -1/3}, which takes (1, 1) back to the origin.
    out = {m.d / det,
           -(m.b / det),
           -(m.c / det),
           m.a / det,
           (m.c * m.ty - m.d * m.tx) / det,
           (m.b * m.tx - m.a * m.ty) / det};
    return true;
}

// The quarter turn {0, 1, -1, 0, 10, 10} takes (7, 7) to (-7 + 10, 7 + 10) = (3, 17).
inline void transform(const Plain& m, double x, double y, double& outX, double& outY) {
    outX = m.a * x + m.c * y + m.tx;
    outY = m.b * x + m.d * y + m.ty;
}

// Both tables have this length because transformPlain and transformTier use one index for a matrix
// and its point.
constexpr std::size_t kCount = 8;
constexpr std::array<Plain, kCount> kMatrices = {{
    {1, 0, 0, 1, 5, -7},
    {0.8660254037844387, 0.5, -0.5, 0.8660254037844387, 0, 0},
    {2, 0, 0, 3, 1, 1},
    {1, 0.25, 0.5, 1, -4, 2},
    {0, 1, -1, 0, 10, 10},
    {1.5, -0.5, 0.75, 2, 0.1, -0.3},
    {-1, 0, 0, 1, 3, 3},
    {0.5, 0.1, -0.2, 0.7, 100, -50},
}};
constexpr std::array<std::array<double, 2>, kCount> kPoints = {
    {{1, 2}, {-3, 4}, {0.5, 0.25}, {100, -100}, {7, 7}, {-0.1, 3}, {12, -5}, {0, 9}}};

// Only declared here: a matrix type needs its own specialisation, since the two tiers are filled
// in different ways, one through a six-argument constructor and one field by field.
template <class Matrix> std::vector<Matrix> tierMatrices();

template <> std::vector<vkc::geo::TransformMatrix> tierMatrices() {
    std::vector<vkc::geo::TransformMatrix> out;
    for (const Plain& m : kMatrices) {
        out.emplace_back(m.a, m.b, m.c, m.d, m.tx, m.ty);
    }
    return out;
}

template <> std::vector<vkc::core::TransformMatrix> tierMatrices() {
    // The elements exist from the start and all six fields are then overwritten, so the values the
    // default constructor leaves do not reach a benchmark.
    std::vector<vkc::core::TransformMatrix> out(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        const Plain& m = kMatrices[i];
        out[i].a = m.a;
        out[i].b = m.b;
        out[i].c = m.c;
        out[i].d = m.d;
        out[i].tx = m.tx;
        out[i].ty = m.ty;
    }
    return out;
}

// Each matrix is multiplied by its successor, the last by the first. The same stepping is used in
// the tier version, so its cost is in both times, and DoNotOptimize keeps the unused product from
// being dropped.
void productPlain(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        Plain p = multiply(kMatrices[i], kMatrices[(i + 1) % kCount]);
        benchmark::DoNotOptimize(p);
        i = (i + 1) % kCount;
    }
}

template <class Matrix> void productTier(benchmark::State& state) {
    // Converted before the loop, so building the inputs is not timed. The product p is created and
    // destroyed in each pass and therefore is.
    const auto ms = tierMatrices<Matrix>();
    std::size_t i = 0;
    for (auto _ : state) {
        Matrix p = ms[i] * ms[(i + 1) % kCount];
        benchmark::DoNotOptimize(p);
        i = (i + 1) % kCount;
    }
}

void invertPlain(benchmark::State& state) {
    std::size_t i = 0;
    Plain out{};
    for (auto _ : state) {
        bool ok = invert(kMatrices[i], out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kCount;
    }
}

template <class Matrix> void invertTier(benchmark::State& state) {
    const auto ms = tierMatrices<Matrix>();
    // One output object serves all passes, so the time covers the inversion into an existing
    // matrix and not the construction of a result.
    Matrix out;
    std::size_t i = 0;
    for (auto _ : state) {
        bool ok = ms[i].invert(out);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kCount;
    }
}

void transformPlain(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        double x = 0, y = 0;
        transform(kMatrices[i], kPoints[i][0], kPoints[i][1], x, y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        i = (i + 1) % kCount;
    }
}

// Matrices and points are both converted ahead of the timing; the returned point is made anew in
// each pass.
template <class Point, class Matrix> void transformTier(benchmark::State& state) {
    const auto ms = tierMatrices<Matrix>();
    std::vector<Point> ps;
    for (const auto& p : kPoints) {
        ps.emplace_back(p[0], p[1]);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        Point r = ps[i].transform(ms[i]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % kCount;
    }
}

using ValuePoint = vkc::aip::ArtboardPoint;
using ValueMatrix = vkc::geo::TransformMatrix;
using PublicPoint = vkc::core::Point;
using PublicMatrix = vkc::core::TransformMatrix;

// printRatios looks results up by these names, operation then slash then tier. A renamed benchmark
// still runs but loses its ratio line.
BENCHMARK(productPlain)->Name("product/plain");
BENCHMARK(productTier<ValueMatrix>)->Name("product/value");
BENCHMARK(productTier<PublicMatrix>)->Name("product/public");
BENCHMARK(invertPlain)->Name("invert/plain");
BENCHMARK(invertTier<ValueMatrix>)->Name("invert/value");
BENCHMARK(invertTier<PublicMatrix>)->Name("invert/public");
BENCHMARK(transformPlain)->Name("transform/plain");
BENCHMARK(transformTier<ValuePoint, ValueMatrix>)->Name("transform/value");
BENCHMARK(transformTier<PublicPoint, PublicMatrix>)->Name("transform/public");

// Prints the usual table and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes only on a terminal: redirected to a file or a pipe, the table stays plain text.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Keeps single measurements and leaves out aggregates such as the mean over
            // repetitions. When several runs share a name, the last one stays.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // The time is in the run's own unit. The ratios hold because all benchmarks here
                // keep the default unit.
                perIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const char* op : {"product", "invert", "transform"}) {
            const auto plain = perIteration_.find(std::string(op) + "/plain");
            // A command-line filter may have left the plain run out; without it there is nothing
            // to divide by, and the operation is passed over.
            if (plain == perIteration_.end() || plain->second <= 0) {
                continue;
            }
            for (const char* tier : {"value", "public"}) {
                const auto it = perIteration_.find(std::string(op) + "/" + tier);
                if (it != perIteration_.end()) {
                    // A tier at 12 ns against a plain 3 ns prints 4.0, so higher means a dearer
                    // tier.
                    std::printf("%s %s/plain: %.1f\n", op, tier, it->second / plain->second);
                }
            }
        }
    }

private:
    std::map<std::string, double> perIteration_;
};

} // namespace

int main(int argc, char** argv) {
    // Initialize takes the library's own flags out of argv, so whatever is left afterwards is an
    // unknown argument and ends the program with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
