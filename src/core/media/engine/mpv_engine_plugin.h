/*
 * Exposes MpvEngine as a Qt plugin, so that a qobject_cast on the loader's instance finds it.
 */
#pragma once

#include "core/media/engine/mpv_engine_interface.h"

#include <QObject>

class MpvEnginePlugin : public QObject, public MpvEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorvelMpvEngine_iid)
    Q_INTERFACES(MpvEngine)

public:
    MpvEnginePlugin();
    std::unique_ptr<MpvSession> createSession() override;
};
