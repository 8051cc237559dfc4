// The screens of a pack's activity: the notice, the vote or PK, and the comment card.
#pragma once

class Router;

void addPackActivityRoutes(Router &router);
