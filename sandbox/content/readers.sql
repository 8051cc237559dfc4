-- Each counter is kept by triggers of the feature whose rows it counts.
CREATE TABLE readers (
    id INTEGER PRIMARY KEY,
    phone TEXT UNIQUE,
    name TEXT NOT NULL DEFAULT '',
    avatar TEXT NOT NULL DEFAULT '',
    user_img TEXT NOT NULL DEFAULT '',
    sex TEXT NOT NULL DEFAULT '0',
    intro TEXT NOT NULL DEFAULT '',
    job TEXT NOT NULL DEFAULT '',
    level INTEGER NOT NULL DEFAULT 1,
    exp INTEGER NOT NULL DEFAULT 0,
    wechat_id TEXT NOT NULL DEFAULT '',
    badge_id TEXT NOT NULL DEFAULT '',
    is_unlock INTEGER NOT NULL DEFAULT 0,
    fans_count INTEGER NOT NULL DEFAULT 0,
    follow_count INTEGER NOT NULL DEFAULT 0,
    note_count INTEGER NOT NULL DEFAULT 0,
    booklist_count INTEGER NOT NULL DEFAULT 0,
    plan_count INTEGER NOT NULL DEFAULT 0,
    province TEXT NOT NULL DEFAULT '',
    city TEXT NOT NULL DEFAULT ''
);

INSERT INTO readers (id, name, sex, job, intro, level, badge_id) VALUES
    (1, '林小满', '2', '编辑', '每天读十页，慢慢走，欣赏啊。', 3, '1'),
    (2, '沈知秋', '1', '语文教师', '把古书读成家常话。', 9, '4'),
    (3, '苏晚晴', '2', '插画师', '画画，读诗，养一只橘猫。', 6, '2'),
    (4, '陆远舟', '1', '工程师', '通勤路上的四十分钟，留给书。', 4, ''),
    (5, '江听雨', '2', '研究生', '在图书馆三楼靠窗的位置。', 7, '3'),
    (6, '顾南山', '1', '茶馆掌柜', '一壶茶，半卷书。', 12, '5'),
    (7, '许清禾', '2', '儿科医生', '下了夜班也要读两页。', 5, ''),
    (8, '周一苇', '1', '摄影师', '走过的路和读过的书都算数。', 2, ''),
    (9, '叶初晴', '2', '大学生', '今年想认真读完十二本书。', 1, ''),
    (10, '何见山', '1', '建筑师', '', 8, '2'),
    (11, '温如玉', '2', '退休教师', '陪孙女一起重读唐诗。', 10, '6'),
    (12, '程望川', '1', '产品经理', '少刷手机，多翻书。', 3, '');

UPDATE readers SET
    phone = 13800000000 + id,
    exp = 50 * level * (level - 1) + 120 * (level > 1),
    avatar = '{host}/pictures/avatar/' || (2 * id - (sex = '2')) || '.png',
    user_img = '{host}/pictures/scene/' || id || '.jpg',
    wechat_id = 'tavro_reader' || id;
