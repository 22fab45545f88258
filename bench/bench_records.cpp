// Decoding one catalogue answer of 1,000 lessons into records: from the body's bytes (JSON
// decoding by content type) to the list of Video records, and the reading step alone.
// Target: under 5 ms for the whole page.

#include "domain/models/answers.h"
#include "domain/models/response_decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr int lessonsPerPage = 1000;

// An answer shaped like the back-end's: the lessons under "data" next to paging details.
QByteArray pageOfLessons()
{
    QJsonArray lessons;
    for (int id = 1; id <= lessonsPerPage; ++id) {
        lessons.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("url"), QStringLiteral("https://vimeo.com/%1").arg(76979871 + id)},
            {QStringLiteral("title"),
             QStringLiteral("الدرس %1 — Introduction to the unit").arg(id)},
            {QStringLiteral("poster"),
             QStringLiteral("https://courses.example.com/storage/posters/%1.jpg").arg(id)},
            {QStringLiteral("category_id"), 7},
            {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:00:00.000000Z")},
        });
    }
    const QJsonObject answer{{QStringLiteral("data"), lessons},
                             {QStringLiteral("current_page"), 1},
                             {QStringLiteral("per_page"), lessonsPerPage}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

void decodePageOf1000Lessons(benchmark::State &state)
{
    const QByteArray body = pageOfLessons();
    for (auto _ : state) {
        const auto decoded = ResponseDecoding::decode("application/json", body);
        const auto videos = Answers::videos(*decoded);
        benchmark::DoNotOptimize(videos);
        if (!videos || videos->size() != lessonsPerPage)
            state.SkipWithError("the page did not decode");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(decodePageOf1000Lessons)->Unit(benchmark::kMillisecond);

void readRecordsOfADecodedPage(benchmark::State &state)
{
    const QJsonValue decoded = *ResponseDecoding::decode("application/json", pageOfLessons());
    for (auto _ : state) {
        const auto videos = Answers::videos(decoded);
        benchmark::DoNotOptimize(videos);
    }
}
BENCHMARK(readRecordsOfADecodedPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
