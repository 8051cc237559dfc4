// A screen with one card drawn from the backend, which the reader can share as a picture or save.
#pragma once

#include "navigation/BaseController.h"
#include "services/network/Reply.h"

class ShareCardController : public BaseController
{
public:
    ShareCardController();

    // The card as it is shared and saved; null until it has loaded.
    QImage cardPicture();
    bool isCardLoaded() const { return m_loaded; }

protected:
    void viewDidLoad() override;

    // Asks again; a screen that has nothing to ask for shows its empty state instead.
    void load();
    virtual bool canLoad() const { return true; }
    virtual void request(ReplyCallback done, FailureCallback failed) = 0;
    // Fills the card, 315 × 470 points, from the reply's "data".
    virtual void fillCard(ui::View &card, const Value &data) = 0;
    virtual QString shareTitle() const = 0;

    // A coloured band or a picture across the top of the card, under its rounded corners.
    static ui::View *addTopBand(ui::View &card, std::unique_ptr<ui::View> band, double height);
    // The strip at the foot of every card: a QR code of the address, and what it leads to.
    static void addCodeStrip(ui::View &card, const QString &address, const QString &caption);

private:
    void showCard(const Value &reply);
    void showFailure(const RequestFailure &failure);
    void share();

    ui::View *m_card = nullptr;
    ui::Button *m_share = nullptr;
    ui::Button *m_save = nullptr;
    ui::Button *m_retry = nullptr;
    bool m_loaded = false;
};
