/*
 * Fetches the catalogue lists with GET requests. Each method builds its path, awaits ApiService
 * with the current token and the caller's scope, then gives the answer to listOf along with the
 * Answers function that knows where the list sits. The path stays in a local variable because the
 * warning needs it again after the co_await.
 */
#include "domain/repository/videos_repo.h"

#include "core/network/request_scope.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_logger.h"
#include "data/sources/api/api_service.h"
#include "domain/models/answers.h"

namespace {

// The repositories' reading of an answer: a failed request stays none; an answer without the
// list where it belongs is a failure too, noted for the developer.
template <typename Records>
std::optional<Records> listOf(const std::optional<ApiResponse> &response,
                              std::optional<Records> (*read)(const QJsonValue &),
                              const QString &path)
{
    if (!response)
        return std::nullopt;
    std::optional<Records> records = read(response->data);
    // The test is on the optional and not on the list, so an empty list passes without a warning.
    // Records is deduced from the function passed in: &Answers::videos makes it QList<Video>.
    if (!records)
        qCWarning(lcApi) << "answer of" << path << "holds no list where expected";
    return records;
}

} // namespace

QCoro::Task<std::optional<QList<VideoCategory>>> VideoRepo::getVideosCategory(RequestScope *scope)
{
    const QString path = QStringLiteral("video-categories");
    const auto response =
        co_await ApiService::instance()->getData(Utils::instance()->authToken(), path, {}, scope);
    // The reader must match the endpoint: this answer is the array itself, while childCategories
    // looks under "data" and would find no list here.
    co_return listOf(response, &Answers::categories, path);
}

QCoro::Task<std::optional<QList<VideoCategory>>> VideoRepo::getChildCategories(qint64 id,
                                                                               RequestScope *scope)
{
    // For id 42 the path is "video-categories/42/children".
    const QString path = QStringLiteral("video-categories/%1/children").arg(id);
    const auto response =
        co_await ApiService::instance()->getData(Utils::instance()->authToken(), path, {}, scope);
    co_return listOf(response, &Answers::childCategories, path);
}

QCoro::Task<std::optional<QList<Video>>>
VideoRepo::getVideos(int page, std::optional<qint64> categoryId, RequestScope *scope)
{
    // What counts is whether a category is given, not its value: category 0 still goes to
    // "videos", and only none goes to "free-videos".
    const QString path = categoryId ? QStringLiteral("videos") : QStringLiteral("free-videos");
    // Page 2 of category 7 asks "videos" with page=2 and category=7; without a category, page is
    // the only parameter. The page number is passed on unchecked.
    QueryParameters query{{QStringLiteral("page"), QString::number(page)}};
    if (categoryId)
        query.append({QStringLiteral("category"), QString::number(*categoryId)});
    const auto response = co_await ApiService::instance()->getData(Utils::instance()->authToken(),
                                                                   path, std::move(query), scope);
    co_return listOf(response, &Answers::videos, path);
}
