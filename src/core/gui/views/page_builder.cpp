/*
 * Builds the practice page on the controller's page container and moves the shared user and
 * session into it, so no extra references remain here.
 */
#include "core/gui/views/page_builder.h"

#include "core/gui/quillby.h"
#include "core/gui/views/practice_view.h"

PracticePage* build_practice_page(QuillbyApp& controller, std::shared_ptr<User> current_user,
                                  BaseView* previous_page, std::shared_ptr<Session> session)
{
    return new PracticePage(controller.pages(), controller, std::move(current_user), previous_page,
                            std::move(session));
}
