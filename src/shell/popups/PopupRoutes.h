// The routes of the launch pop-ups and the scanner.
#pragma once

class Router;

void addPopupRoutes(Router &router);
