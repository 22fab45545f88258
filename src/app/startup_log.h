#pragma once

#include <QLoggingCategory>

// Written by the start-up sequence and by the root when it shows its first frame.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
