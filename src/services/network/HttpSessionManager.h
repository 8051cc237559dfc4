// Carries requests to the API host with the common headers, and decodes their replies as JSON.
#pragma once

#include "platform/system/HttpMessage.h"
#include "services/network/Reply.h"

#include <QImage>

// The host and the headers are read anew for each request. An empty body succeeds with a null value.
class HttpSessionManager
{
public:
    // They identify the user, so they are for the service's own hosts only.
    static HttpHeaders commonHeaders();

    static void postRequest(const QString &path, const Dict &fields, ReplyCallback success,
                            FailureCallback fail);
    // A multipart form whose file parts are made on a background thread, so that encoding holds up
    // nothing.
    static void postParts(const QString &path, const Dict &fields, std::function<QList<HttpFilePart>()> parts,
                          ReplyCallback success, FailureCallback fail);
    static void postImages(const QString &path, const Dict &fields, const QList<QImage> &images,
                           const QString &key, ReplyCallback success, FailureCallback fail);
    static void getRequest(const QString &address, const Dict &query, ReplyCallback success,
                           FailureCallback fail);
};

QByteArray jpegBytes(const QImage &image, int quality);
