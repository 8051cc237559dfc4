// A user: the one who is logged in, or any author, commenter or member that a reply names.
#pragma once

#include "foundation/records/Record.h"

struct UserModel {
    static UserModel from(const Value &json);

    // As it is shown: a mobile number in it is masked, and a placeholder stands for none.
    QString name() const;
    // The signature, or a placeholder.
    QString intro() const;
    // Both are empty where there is no such picture.
    QString sexImgName() const;
    QString levelImgName() const;
    // The small picture of the worn medal, out of the stored list of all medals.
    QByteArray medalData(const List &medals) const;

    QString user_id;
    QString author_id;
    QString avatar;
    QString rawName;
    QString rawIntro;
    QString sex; // "1" male, "2" female.
    QString job;
    QString is_unlock;
    QString level;
    QString exp;
    QString wechat_id;
    QString badge_id; // The medal that the user wears.
    QString user_img;
    QString fans_count;
    QString follow_count;
    QString note_count;
    QString booklist_count;
    QString plan_count;
    QString yuE; // The wallet's balance.
};
