// Shows one of the app's pictures, a given one, or one from the network over a placeholder.
#pragma once

#include "platform/ui/View.h"

#include <QImage>

namespace ui {

class ImageView : public View
{
public:
    enum class ContentMode { Fill, AspectFit, AspectFill, Center };

    // The app's own pictures are fitted at first, those from the network fill the view.
    explicit ImageView(const QString &name = {});

    // Each of these abandons a download that is under way, so a reused view never shows a former picture.
    void setImage(const QString &name);
    void setImage(const QImage &image);
    void setImageUrl(const QString &url, const QString &placeholderName = {}, Callback<bool> done = {});

    QImage image() const; // What shows now, a placeholder too.
    void setContentMode(ContentMode mode);

    QString shownImageName() const override;
};

} // namespace ui
