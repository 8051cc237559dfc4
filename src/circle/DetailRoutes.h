// The circle's pages of one note and of one pack comment.
#pragma once

class Router;

void addCircleDetailRoutes(Router &router);
