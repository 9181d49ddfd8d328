# The implementer's settings: link targets, the contact address and the About window's
# texts. They are fixed at build time and reach the window descriptions and the code
# from here alone. Values are neutral: no real person's name or address.

set(VARNEL_CONTACT_EMAIL "varnel@example.org")      # the notice label and the author link
set(VARNEL_WEB_HOST      "varnel.example.org")      # the link label under the resistor
set(VARNEL_HAM_HOST      "www.qrz.ru")              # the ham-radio portal badge
set(VARNEL_SEARCH_HOST   "ya.ru")                   # the search engine badge
