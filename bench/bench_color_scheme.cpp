// Generating one colour scheme from a seed, as a change of accent or brightness does.
// Target: under 100 µs per scheme.

#include "core/themes/colors_schema.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Seeds spread over hues and chromas; out-of-gamut tones take the slower border search, so a
// single seed would not be representative.
std::array<QRgb, 64> seeds()
{
    std::array<QRgb, 64> result{};
    quint32 state = 0x5eed0001u;
    for (QRgb &seed : result) {
        state = state * 1664525u + 1013904223u;
        seed = 0xff000000u | (state >> 8);
    }
    return result;
}

void schemeFromSeed(benchmark::State &state, Brightness brightness)
{
    const auto all = seeds();
    std::size_t next = 0;
    for (auto _ : state) {
        const AppColorScheme scheme = AppColorScheme::fromColor(all[next], brightness);
        benchmark::DoNotOptimize(scheme);
        next = (next + 1) % all.size();
    }
}

} // namespace

BENCHMARK_CAPTURE(schemeFromSeed, light, Brightness::Light)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(schemeFromSeed, dark, Brightness::Dark)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
