#pragma once

#include "service/BoardRecord.h"

#include <QList>
#include <QString>

#include <string>

namespace pitchnote::service {

// The public web pages of the service: the gallery of shared boards, one board, and the page for
// an unknown address. Plain HTML with its CSS inline and no script, so that one answer is the
// whole page and the security policy can forbid everything else.
class GalleryPages
{
public:
    // "ja" when the client prefers Japanese to English, else "en".
    static QString pickLanguage(const std::string &acceptLanguage);
    // page is 1-based; total is the number of boards stored
    static std::string listPage(const QList<BoardRecord> &boards, int page, qint64 total,
                                const QString &lang);
    static std::string boardPage(const BoardRecord &board, const QString &lang);
    static std::string notFoundPage(const QString &lang);
    static const char *contentSecurityPolicy();
    static constexpr int PAGE_SIZE = 24;
};

} // namespace pitchnote::service
