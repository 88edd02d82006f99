/*
 * Copies the pub_var fetch settings into one value for a worker.
 */
#include "weather/fetch_settings.h"

#include "app/pub_var.h"

FetchSettings CurrentFetchSettings()
{
    using namespace pub_var;
    return {AREA, AREACODE, PROXYIP, PROXYUSERNAME, PROXYPWD, PROXYPORT, BPROXY};
}
