/*
 * Answers video lookups in JSON and serves the media files those answers link to. A request passes
 * the token check, then the catalogue lookup, and only then are the renditions listed with sizes
 * read from disk. The lookup needs the bearer token; the mounted /media directory is served by
 * httplib without passing through this handler.
 */
#include "vimeo_routes.h"

#include "replies.h"
#include "secrets.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace quorvel::backend {
namespace {

using nlohmann::json;

// One entry of the file list. Two entries may name the same file, as "adaptive" and "720p" do, and
// then share link and size.
struct Rendition
{
    const char *label;
    const char *quality;
    int width;
    int height;
    const char *file;
};

// Listed out of order on purpose, as the real service does not sort either;
// the adaptive entry carries no resolution in its label.
constexpr std::array<Rendition, 4> renditions{{
    {"adaptive", "hls", 1280, 720, "clip-720.mp4"},
    {"720p", "hd", 1280, 720, "clip-720.mp4"},
    {"1080p", "hd", 1920, 1080, "clip-1080.mp4"},
    {"360p", "sd", 640, 360, "clip-360.mp4"},
}};

json filesJson(const ServiceContext &context)
{
    json files = json::array();
    for (const auto &rendition : renditions) {
        std::error_code error;
        // The overload with an error code does not throw. A missing file stays in the list with
        // size 0, in place of the huge value file_size returns on error.
        const auto size =
            std::filesystem::file_size(context.settings.mediaDir / rendition.file, error);
        files.push_back({{"quality", rendition.quality},
                         {"rendition", rendition.label},
                         {"type", "video/mp4"},
                         {"width", rendition.width},
                         {"height", rendition.height},
                         {"size", error ? 0 : size},
                         {"link", context.origin + "/media/" + rendition.file}});
    }
    return files;
}

} // namespace

void addVimeoRoutes(httplib::Server &server, ServiceContext &context)
{
    // The handler keeps a reference, so the context must outlive the server. It also means the
    // origin is read per request, after it has been filled in. An id with other characters than
    // digits does not match the route.
    server.Get(R"(/vimeo/videos/([0-9]*))", [&context](const httplib::Request &req,
                                                       httplib::Response &res) {
        // A request without a token gives "", which fails on length against the 32 digits
        // parseSettings demands. Checking before the lookup keeps a 401 from telling whether the
        // video exists.
        if (!constantTimeEquals(bearerToken(req), context.settings.vimeoAccessToken))
            return sendJson(res, 401,
                            {{"error", "You must provide a valid authenticated access token."}});
        const auto lesson = context.catalogue.lessonByVimeoId(req.matches[1].str());
        if (!lesson)
            return sendJson(res, 404, {{"error", "The requested video couldn't be found."}});
        sendJson(res, 200,
                 {{"uri", "/videos/" + lesson->vimeoId},
                  {"name", lesson->title},
                  {"link", "https://vimeo.com/" + lesson->vimeoId},
                  {"files", filesJson(context)}});
    });
    server.set_mount_point("/media", context.settings.mediaDir.string(),
                           {{"Accept-Ranges", "bytes"}});
}

} // namespace quorvel::backend
