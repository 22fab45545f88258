#include "core/media/engine/engine_options.h"

#include <algorithm>

QList<EngineOptions::Option> EngineOptions::forPlayer(const QString &caBundle)
{
    // How the engine's HTTP client reaches a link, also for the pieces a stream names
    // (segments, keys). Network protocols only: no files, pipes or other local sources. The
    // list is checked when a link is opened, not when the client follows a redirect, which
    // goes on over tcp, plain http included; so it follows none, and the player hands it the
    // end of a link's redirects, walked over https alone (MediaRedirects). And no reconnect of
    // its own: it asks again at once whenever a connection ends before the declared size, so
    // a host declaring 10^15 bytes and closing after each piece had it send 889 requests (and
    // as many log lines) in 40 s; the engine now asks only when the player does (an open, a
    // seek), and a stream that breaks ends where its bytes did.
    const QString protocols =
        QStringLiteral("protocol_whitelist=[https,tls,tcp,crypto],max_redirects=0,reconnect=0");
    QList<Option> options = {
        // Drawn into the scene by the video item; hardware decoding stays off (it needs an
        // interop that software rendering lacks).
        {QStringLiteral("vo"), QStringLiteral("libmpv"), true},
        {QStringLiteral("hwdec"), QStringLiteral("no"), false},
        {QStringLiteral("gpu-hwdec-interop"), QStringLiteral("no"), false},
        // The engine is a decoder here, not a program: no config files, scripts, external
        // downloaders, key or mouse bindings, on-screen controller or terminal.
        {QStringLiteral("config"), QStringLiteral("no"), true},
        {QStringLiteral("load-scripts"), QStringLiteral("no"), true},
        {QStringLiteral("ytdl"), QStringLiteral("no"), true},
        {QStringLiteral("osc"), QStringLiteral("no"), true},
        {QStringLiteral("input-default-bindings"), QStringLiteral("no"), true},
        {QStringLiteral("input-vo-keyboard"), QStringLiteral("no"), true},
        {QStringLiteral("input-cursor"), QStringLiteral("no"), false},
        {QStringLiteral("terminal"), QStringLiteral("no"), true},
        {QStringLiteral("load-stats-overlay"), QStringLiteral("no"), false},
        {QStringLiteral("load-osd-console"), QStringLiteral("no"), false},
        {QStringLiteral("load-auto-profiles"), QStringLiteral("no"), false},
        // A link never pulls in local files: a playlist from the network may name only network
        // entries (the engine's own rule, kept by refusing unsafe playlists), and no files
        // beside it are looked for.
        {QStringLiteral("load-unsafe-playlists"), QStringLiteral("no"), true},
        {QStringLiteral("sub-auto"), QStringLiteral("no"), true},
        {QStringLiteral("audio-file-auto"), QStringLiteral("no"), true},
        {QStringLiteral("cover-art-auto"), QStringLiteral("no"), false},
        {QStringLiteral("stream-lavf-o"), protocols, true},
        {QStringLiteral("demuxer-lavf-o"), protocols, true},
        {QStringLiteral("tls-verify"), QStringLiteral("yes"), true},
        // Bounded in time and memory.
        {QStringLiteral("network-timeout"), QStringLiteral("30"), true},
        {QStringLiteral("demuxer-max-bytes"), QStringLiteral("64MiB"), false},
        {QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("16MiB"), false},
        // Stays on the last frame at the end (so "completed" can be read) and waits, empty,
        // for the next link.
        {QStringLiteral("keep-open"), QStringLiteral("yes"), true},
        {QStringLiteral("idle"), QStringLiteral("yes"), true},
        // Letter-boxed on black, bilinear scaling.
        {QStringLiteral("keepaspect"), QStringLiteral("yes"), false},
        {QStringLiteral("background"), QStringLiteral("#000000"), false},
        {QStringLiteral("scale"), QStringLiteral("bilinear"), false},
        {QStringLiteral("dscale"), QStringLiteral("bilinear"), false},
        {QStringLiteral("cscale"), QStringLiteral("bilinear"), false},
        // Subtitles are read as text and drawn by the view in the program's own look.
        {QStringLiteral("sub-visibility"), QStringLiteral("no"), false},
        {QStringLiteral("sid"), QStringLiteral("auto"), false},
        {QStringLiteral("audio-client-name"), QStringLiteral("Quorvel"), false},
        // Warnings and errors only. The audio outputs stay silent: each one the engine tries in
        // turn reports its own failure, some five lines a lesson on a machine without sound,
        // and the engine's own "no sound" line, which the player turns into one of its own,
        // says all that matters.
        {QStringLiteral("msg-level"), QStringLiteral("all=warn,ao=no"), false},
    };
    if (!caBundle.isEmpty())
        options.append({QStringLiteral("tls-ca-file"), caBundle, true});
    return options;
}

QList<EngineOptions::Option> EngineOptions::forStills(const QString &caBundle)
{
    const QList<Option> changed = {
        // The engine keeps the last decoded frame for "screenshot-raw" without drawing it.
        {QStringLiteral("vo"), QStringLiteral("null"), true},
        {QStringLiteral("ao"), QStringLiteral("null"), true},
        {QStringLiteral("aid"), QStringLiteral("no"), true},
        {QStringLiteral("sid"), QStringLiteral("no"), false},
        {QStringLiteral("pause"), QStringLiteral("yes"), true},
        {QStringLiteral("hr-seek"), QStringLiteral("yes"), true},
        // Each picture is one seek; a read-ahead would only take bandwidth from the lesson.
        {QStringLiteral("cache"), QStringLiteral("no"), false},
        {QStringLiteral("demuxer-max-bytes"), QStringLiteral("4MiB"), false},
        {QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("0"), false},
        {QStringLiteral("demuxer-readahead-secs"), QStringLiteral("0"), false},
        // One decoding thread, and the cheapest decode that still gives a clear small picture,
        // so that the lesson's own decoder keeps the cores.
        {QStringLiteral("vd-lavc-threads"), QStringLiteral("1"), false},
        {QStringLiteral("vd-lavc-skiploopfilter"), QStringLiteral("all"), false},
        {QStringLiteral("vd-lavc-fast"), QStringLiteral("yes"), false},
        {QStringLiteral("audio-client-name"), QStringLiteral("Quorvel previews"), false},
    };
    QList<Option> options = forPlayer(caBundle);
    for (const Option &option : changed) {
        const auto same = std::ranges::find(options, option.name, &Option::name);
        if (same != options.end())
            *same = option;
        else
            options.append(option);
    }
    return options;
}
