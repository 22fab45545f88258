/*
 * Reads the page address from AppConfig on each call and keeps no copy.
 */
#include "presentation/screens/setting/maker_credit.h"

#include "core/config/app_config.h"

QUrl MakerCredit::page() const
{
    return AppConfig::instance().makerPage;
}
