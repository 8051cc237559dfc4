// Every call to the backend: adds the common parameters and the signature, and reads the reply's envelope.
#pragma once

#include "services/network/Reply.h"

#include <QImage>

// NetWorkTools::postRequest("home", {{"id", id}}, {this, &Screen::show}, {this, &Screen::showFailure});
// A request is sent, and its messages are shown, whether or not the callbacks' owner is still there.
class NetWorkTools
{
public:
    // Codes 1 and 302 succeed. Code 999 asks the user to upgrade and calls neither callback. Any other
    // code fails and shows the reply's "msg". A transport failure shows nothing.
    static void postRequest(const QString &path, const Dict &parameters = {}, ReplyCallback success = {},
                            FailureCallback fail = {});
    // The same for what the reader sends from a form or a composer, where a tap must never go unanswered:
    // a transport failure (no network, no answer, an HTTP error) also says "您的网络不给力".
    static void postForm(const QString &path, const Dict &parameters = {}, ReplyCallback success = {},
                         FailureCallback fail = {});

    // Every reply succeeds, whatever its code (see isSuccess), and nothing is shown.
    static void postRequestCode(const QString &path, const Dict &parameters = {}, ReplyCallback success = {},
                                FailureCallback fail = {});
    // The same with images as JPEG parts named `key`. A transport failure shows a message.
    static void postRequestCode(const QString &path, const Dict &parameters, const QList<QImage> &images,
                                const QString &key, ReplyCallback success = {}, FailureCallback fail = {});

    // Sends images as parts named `key`; a plain form when there is nothing to attach.
    // Only code 1 succeeds, and every failure shows a message.
    static void uploadImages(const QString &path, const Dict &parameters, const QList<QImage> &images,
                             const QString &key, ReplyCallback success = {}, FailureCallback fail = {});

    // Sends a WAV recording as one part named `key`, "UNIXTIME.wav" of type "audio/wav". An empty
    // recording is not sent: it fails at once, with no message. Only code 1 succeeds, and every failure shows
    // a message.
    static void uploadAudio(const QString &path, const Dict &parameters, const QByteArray &wav,
                            const QString &key, ReplyCallback success = {}, FailureCallback fail = {});

    // An unsigned GET of JSON from an absolute address, with no envelope.
    static void getRequest(const QString &address, const Dict &parameters, ReplyCallback success,
                           FailureCallback fail = {});

    // The signature of parameters that already hold the common ones.
    static QString getToken(const Dict &parameters, const QString &address);

    // JPEG bytes of the image, scaled down to at most 736 points.
    static QByteArray imageCompressWithImage(const QImage &image);
};
