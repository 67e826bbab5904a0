#include "ui/appearance.h"
#include "ui/appidentity.h"
#include "ui/tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    appidentity::apply(app);
    appearance::apply(app);
    TForm1 form;
    form.show();
    return app.exec();
}
