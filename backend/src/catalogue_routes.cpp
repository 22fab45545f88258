/*
 * Answers the catalogue's GET requests as JSON. The handlers that need an account authenticate
 * first, then check the query or path number, and only then ask the store, so a refused request
 * reads no catalogue data. A helper that refuses has already filled the response, and the handler
 * just returns. The handlers keep a reference to the context, which must outlive the server they
 * are added to.
 */
#include "catalogue_routes.h"

#include "authentication.h"
#include "replies.h"

#include <charconv>

namespace quorvel::backend {
namespace {

using nlohmann::json;

// Keeps the row offset small: page 1000000 at 10 lessons a page starts at row 9999990, far from
// 64-bit overflow.
constexpr std::int64_t largestPage = 1000000;

// Decimal digits only, 1 or more: no sign, blanks or anything else.
std::optional<std::int64_t> positiveNumber(std::string_view text, std::int64_t max)
{
    std::int64_t value = 0;
    // The digit check comes first because from_chars would accept a leading minus for a signed
    // type. Leading zeros pass, so "007" gives 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string too long for 64 bits fails here with an out-of-range code, and "0" fails the
    // lower bound.
    if (code != std::errc() || end != text.data() + text.size() || value < 1 || value > max)
        return std::nullopt;
    return value;
}

json categoriesJson(const std::vector<Category> &categories)
{
    // Starts as an array so that an empty result is sent as [] and not as null.
    json list = json::array();
    for (const auto &category : categories)
        list.push_back(
            {{"id", category.id}, {"name", category.name}, {"hasChildren", category.hasChildren}});
    return list;
}

json lessonsJson(const ServiceContext &context, const std::vector<Lesson> &lessons,
                 std::int64_t page)
{
    json list = json::array();
    for (const auto &lesson : lessons)
        list.push_back({{"id", lesson.id},
                        {"url", "https://vimeo.com/" + lesson.vimeoId},
                        {"title", lesson.title},
                        {"poster", context.origin + "/media/" + lesson.poster}});
    // There is no total in the reply. A page past the end is still a 200, with an empty data list.
    return {{"data", list},
            {"meta", {{"current_page", page}, {"per_page", CatalogueStore::pageSize}}}};
}

// The page asked for; answers 422 itself and gives none when it is not a page number.
std::optional<std::int64_t> pageOf(const httplib::Request &req, httplib::Response &res)
{
    // A missing parameter means the first page, while one that is present but empty is refused.
    if (!req.has_param("page"))
        return 1;
    const auto page = positiveNumber(req.get_param_value("page"), largestPage);
    if (!page) {
        FieldErrors errors;
        errors.add("page", "The page must be a whole number from 1 to " +
                               std::to_string(largestPage) + ".");
        errors.send(res);
    }
    return page;
}

} // namespace

void addCatalogueRoutes(httplib::Server &server, ServiceContext &context)
{
    server.Get("/api/v1/video-categories",
               [&context](const httplib::Request &req, httplib::Response &res) {
                   if (!authenticate(req, res, context.accounts))
                       return;
                   sendJson(res, 200, categoriesJson(context.catalogue.topLevel()));
               });

    server.Get(R"(/api/v1/video-categories/([0-9]+)/children)",
               [&context](const httplib::Request &req, httplib::Response &res) {
                   if (!authenticate(req, res, context.accounts))
                       return;
                   // The route pattern admits digits of any length. An id of 0 or beyond 64 bits
                   // gives none here and ends in the same 404 as an unknown id.
                   const auto id = positiveNumber(req.matches[1].str(), INT64_MAX);
                   const auto children = id ? context.catalogue.children(*id) : std::nullopt;
                   if (!children)
                       return sendMessage(res, 404, "Category not found.");
                   // Here the list is wrapped in "data", whereas the top-level reply is a bare
                   // array; clients depend on each shape.
                   sendJson(res, 200, {{"data", categoriesJson(*children)}});
               });

    server.Get("/api/v1/videos", [&context](const httplib::Request &req, httplib::Response &res) {
        if (!authenticate(req, res, context.accounts))
            return;
        // A bad page is reported before the category is looked at, so a request wrong in both gets
        // only the page error.
        const auto page = pageOf(req, res);
        if (!page)
            return;
        if (!req.has_param("category")) {
            FieldErrors errors;
            errors.add("category", "The category field is required.");
            return errors.send(res);
        }
        // An unreadable category counts as unknown and gives 404; only a missing one gives 422.
        const auto category = positiveNumber(req.get_param_value("category"), INT64_MAX);
        const auto lessons = category ? context.catalogue.lessons(*category, *page) : std::nullopt;
        if (!lessons)
            return sendMessage(res, 404, "Category not found.");
        sendJson(res, 200, lessonsJson(context, *lessons, *page));
    });

    // The trial list is open to everyone; the client sends "Bearer " with no token.
    server.Get(
        "/api/v1/free-videos", [&context](const httplib::Request &req, httplib::Response &res) {
            const auto page = pageOf(req, res);
            if (!page)
                return;
            sendJson(res, 200, lessonsJson(context, context.catalogue.freeLessons(*page), *page));
        });
}

} // namespace quorvel::backend
