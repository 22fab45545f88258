/*
 * Answers the video host's requests for a lesson's details, chapters and text tracks, and serves
 * the files those replies link to. The three API handlers follow one path: check the bearer token,
 * look the lesson up in the catalogue, then build the JSON reply from the constant tables here or
 * from textTracksOf. Links are made absolute with the shared origin; clips get a signed path,
 * while text tracks get a plain one that a fourth handler answers.
 */
#include "vimeo_routes.h"

#include "replies.h"
#include "secrets.h"
#include "text_tracks.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace quorvel::backend {
namespace {

using nlohmann::json;

// One entry of the files list. The dimensions are reported from this table and not read from the
// clip, so a replaced clip needs its row changed too.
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

// The first lesson of Physics has chapters, both in its files (copies of the clips made by
// backend-prepare.sh) and in the chapters reply; every other lesson has none.
constexpr const char *chapteredVimeoId = "824000171";

struct Chapter
{
    const char *title;
    int timecode; // seconds
};

constexpr std::array<Chapter, 4> chapters{{
    {"Introduction", 0},
    {"Worked example", 30},
    {"Practice", 60},
    {"Summary", 90},
}};

std::string fileOf(const Rendition &rendition, bool chaptered)
{
    std::string file = rendition.file;
    // Turns clip-720.mp4 into clip-720-chapters.mp4. Every name in the table must contain ".mp4",
    // because replace throws when find comes back with npos.
    if (chaptered)
        file.replace(file.find(".mp4"), 4, "-chapters.mp4");
    return file;
}

json filesJson(const ServiceContext &context, bool chaptered)
{
    json files = json::array();
    for (const auto &rendition : renditions) {
        const std::string file = fileOf(rendition, chaptered);
        std::error_code error;
        // The error_code overload does not throw, so an absent clip still gets its entry, with
        // size 0. Its return value on failure is the largest uintmax_t, which is why the reply
        // tests the error instead of passing the size on.
        const auto size = std::filesystem::file_size(context.settings.mediaDir / file, error);
        files.push_back({{"quality", rendition.quality},
                         {"rendition", rendition.label},
                         {"type", "video/mp4"},
                         {"width", rendition.width},
                         {"height", rendition.height},
                         {"size", error ? 0 : size},
                         {"link", context.origin + context.mediaLinks.signedPath(file)}});
    }
    return files;
}

// The shape of the service's chapters page: one page holding all of them.
json chaptersJson(const std::string &vimeoId)
{
    // Starting from an explicit array makes a lesson without chapters answer with an empty list
    // and total 0; a default json value would be sent as null.
    json data = json::array();
    if (vimeoId == chapteredVimeoId) {
        // Chapter numbers in the uri count from 1, so "Introduction" at 0 s is
        // /videos/824000171/chapters/1 and "Summary" at 90 s ends in 4.
        for (std::size_t i = 0; i < chapters.size(); ++i)
            data.push_back({{"uri", "/videos/" + vimeoId + "/chapters/" + std::to_string(i + 1)},
                            {"title", chapters[i].title},
                            {"timecode", chapters[i].timecode}});
    }
    return {{"total", data.size()}, {"page", 1}, {"per_page", 100}, {"data", data}};
}

} // namespace

// The handlers keep a reference to the context, so it must outlive the server. A copy taken here
// would miss an origin that is filled in after the routes are added.
void addVimeoRoutes(httplib::Server &server, ServiceContext &context)
{
    server.Get(R"(/vimeo/videos/([0-9]*))", [&context](const httplib::Request &req,
                                                       httplib::Response &res) {
        // The token comes before the lookup, so a caller without it gets 401 whether or not the
        // lesson exists.
        if (!constantTimeEquals(bearerToken(req), context.settings.vimeoAccessToken))
            return sendJson(res, 401,
                            {{"error", "You must provide a valid authenticated access token."}});
        const auto lesson = context.catalogue.lessonByVimeoId(req.matches[1].str());
        if (!lesson)
            return sendJson(res, 404, {{"error", "The requested video couldn't be found."}});
        // The files list is built for each request, so the lifetime of its signed links starts at
        // this reply.
        sendJson(res, 200,
                 {{"uri", "/videos/" + lesson->vimeoId},
                  {"name", lesson->title},
                  {"link", "https://vimeo.com/" + lesson->vimeoId},
                  {"files", filesJson(context, lesson->vimeoId == chapteredVimeoId)}});
    });
    server.Get(R"(/vimeo/videos/([0-9]*)/chapters)", [&context](const httplib::Request &req,
                                                                httplib::Response &res) {
        if (!constantTimeEquals(bearerToken(req), context.settings.vimeoAccessToken))
            return sendJson(res, 401,
                            {{"error", "You must provide a valid authenticated access token."}});
        const auto lesson = context.catalogue.lessonByVimeoId(req.matches[1].str());
        if (!lesson)
            return sendJson(res, 404, {{"error", "The requested video couldn't be found."}});
        sendJson(res, 200, chaptersJson(lesson->vimeoId));
    });
    server.Get(R"(/vimeo/videos/([0-9]*)/texttracks)", [&context](const httplib::Request &req,
                                                                  httplib::Response &res) {
        if (!constantTimeEquals(bearerToken(req), context.settings.vimeoAccessToken))
            return sendJson(res, 401,
                            {{"error", "You must provide a valid authenticated access token."}});
        const std::string id = req.matches[1].str();
        if (!context.catalogue.lessonByVimeoId(id))
            return sendJson(res, 404, {{"error", "The requested video couldn't be found."}});
        json data = json::array();
        bool first = true;
        for (const TextTrack &track : textTracksOf(id)) {
            // exchange returns true once and false from then on, which marks the first listed
            // track as active: for 824000101 that is "en", and "ar" is not.
            data.push_back(
                {{"type", track.kind},
                 {"language", track.language},
                 {"name", track.name},
                 {"active", std::exchange(first, false)},
                 {"link", context.origin + "/texttracks/" + id + "-" + track.language + ".vtt"}});
        }
        sendJson(res, 200, {{"total", data.size()}, {"data", data}});
    });
    // The files need no token, as the host's own text track links do not.
    server.Get(R"(/texttracks/([0-9]+)-([a-z]+)\.vtt)",
               [](const httplib::Request &req, httplib::Response &res) {
                   // /texttracks/824000101-ar.vtt arrives as "824000101" and "ar". The catalogue
                   // is not asked; textTrackFile alone decides, so 824000102-ar.vtt is a 404.
                   const auto file = textTrackFile(req.matches[1].str(), req.matches[2].str());
                   if (!file)
                       return sendJson(res, 404, {{"error", "No such text track."}});
                   res.set_content(*file, "text/vtt; charset=utf-8");
               });
    // Maps plain file names under /media to the media folder. The signed paths handed out above
    // carry more than a file name and are the business of guardMediaLinks.
    server.set_mount_point("/media", context.settings.mediaDir.string(),
                           {{"Accept-Ranges", "bytes"}});
}

} // namespace quorvel::backend
