# SPDX-FileCopyrightText: 2024 The Варнел developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The implementer's settings: link targets, the contact address and the About window's
# texts. They are fixed at build time and reach the window descriptions, the code (through
# the generated varnel_settings.h) and the test scripts (varnel_settings.sh) from here alone. Values are neutral: no real person's name or address.

set(VARNEL_CONTACT_EMAIL "varnel@example.org")      # the notice label and the author link
set(VARNEL_WEB_HOST      "varnel.example.org")      # the link label under the resistor
set(VARNEL_HAM_HOST      "www.qrz.ru")              # the ham-radio portal badge
set(VARNEL_SEARCH_HOST   "ya.ru")                   # the search engine badge

# The About window. The credits note and the paragraph begin with a few blanks as an indent.
set(VARNEL_AUTHOR_NAME     "Евсей Лоцманов")
set(VARNEL_AUTHOR_TOWN     "г. Северозерск, 2024")
set(VARNEL_DEDICATION      "Моим учителям")
set(VARNEL_DONATION_NUMBER "4100000000000")          # 13 digits
set(VARNEL_CREDITS_NOTE
    "   Рисунки резистора и цветных полос рисует собственная программа-художник Варнела, её написал Евсей Лоцманов. Его сайт:")
set(VARNEL_ABOUT_PARAGRAPH
    "   Варнел написан на C++ с библиотекой Qt; номинал по цветам полос вычисляет библиотека «Кельмира». Программа бесплатна и распространяется как есть, без каких-либо гарантий: её можно свободно копировать и дарить.")
