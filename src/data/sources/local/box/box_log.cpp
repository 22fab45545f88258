/*
 * Defines the logging category that the box code's messages go to.
 */
#include "box_log.h"

Q_LOGGING_CATEGORY(lcBox, "quorvel.box")
