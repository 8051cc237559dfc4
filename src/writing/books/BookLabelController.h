// The books that the reader reads now, as a row of labels; a tap opens that book's notes.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class BookLabelView;

class BookLabelController : public BaseController
{
public:
    explicit BookLabelController(const route::BookLabels &route = {});

    BookLabelView *labelView() const { return m_labels; }

protected:
    void viewDidLoad() override;

private:
    void showBooks(const Value &reply);

    BookLabelView *m_labels = nullptr;
};
