// The reminder settings, one reminder's editor and its sounds, the message centre and its lists.
#pragma once

class Router;

void addRemindersRoutes(Router &router);
