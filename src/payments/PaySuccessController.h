// The page after a paid plan whose readers are put into classes: the order, and the class teacher's WeChat.
#pragma once

#include "navigation/BaseController.h"

class PaySuccessController : public BaseController
{
public:
    explicit PaySuccessController(const route::PaySuccess &route = {});

protected:
    void viewDidLoad() override;

private:
    double addLine(double top, const QString &name, const QString &value);

    Value m_info;
};
