// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "photoreader.h"

#include "photostages.h"

namespace photo {

Result readPhoto(const Request& request, std::stop_token stop)
{
    return detail::readPhotoWith(request, detail::defaultModel(), stop);
}

} // namespace photo
