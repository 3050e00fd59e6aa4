#include "platform/wxhost/UserLocale.h"

#include <wx/uilocale.h>

#include <clocale>

namespace wxhost {

bool UseUserLocale() {
    const bool used = wxUILocale::UseDefault();
    std::setlocale(LC_NUMERIC, "C");
    return used;
}

} // namespace wxhost
