/*
 * Builds the update feed for the desktop client's installer from the server's origin and the
 * configured version, anew for each request.
 */
#include "appcast.h"

namespace quorvel::backend {

// Both arguments go into the XML as they are, so the origin must not hold characters such as & or
// a quote either. Version 1.4.0 gives a download path ending in quorvel-1.4.0-setup.exe.
std::string appcastXml(const std::string &origin, const std::string &version)
{
    // The version was checked against [0-9A-Za-z.+-] when the settings were read,
    // so it needs no escaping here.
    const std::string download = origin + "/downloads/quorvel-" + version + "-setup.exe";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n"
           "  <channel>\n"
           "    <title>Quorvel</title>\n"
           "    <link>" +
           origin +
           "/appcast.xml</link>\n"
           "    <description>Quorvel releases</description>\n"
           "    <language>en</language>\n"
           "    <item>\n"
           "      <title>Version " +
           version +
           "</title>\n"
           "      <description>Quorvel " +
           version +
           "</description>\n"
           "      <pubDate>Mon, 01 Dec 2025 12:00:00 +0000</pubDate>\n"
           "      <sparkle:version>" +
           version +
           "</sparkle:version>\n"
           "      <sparkle:shortVersionString>" +
           version +
           "</sparkle:shortVersionString>\n"
           "      <enclosure url=\"" +
           download + "\" sparkle:version=\"" + version +
           "\" sparkle:os=\"windows\" length=\"0\" type=\"application/octet-stream\"/>\n"
           "    </item>\n"
           "  </channel>\n"
           "</rss>\n";
}

// The origin is read when a request comes, not here: BackendServer::start adds the routes before
// it knows the port and fills the origin in afterwards.
void addAppcastRoute(httplib::Server &server, ServiceContext &context)
{
    server.Get("/appcast.xml", [&context](const httplib::Request &, httplib::Response &res) {
        res.set_content(appcastXml(context.origin, context.settings.appcastVersion),
                        "application/rss+xml");
    });
}

} // namespace quorvel::backend
