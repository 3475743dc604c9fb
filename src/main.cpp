#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dravelin");
    QLabel window("Dravelin");
    window.setWindowTitle("Dravelin");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
