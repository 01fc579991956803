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
    // The numbers the pager's links start from: the newer page is the one after the newest
    // board shown, the older one before the oldest. 0 leaves a link with the page number only.
    struct PageKeys
    {
        qint64 newest = 0;
        qint64 oldest = 0;
    };

    // page is 1-based; total is the number of boards stored
    static std::string listPage(const QList<BoardRecord> &boards, int page, qint64 total,
                                const QString &lang, const PageKeys &keys);
    static std::string listPage(const QList<BoardRecord> &boards, int page, qint64 total,
                                const QString &lang);
    static std::string boardPage(const BoardRecord &board, const QString &lang);
    static std::string notFoundPage(const QString &lang);
    static const char *contentSecurityPolicy();
    static constexpr int PAGE_SIZE = 24;
};

} // namespace pitchnote::service
