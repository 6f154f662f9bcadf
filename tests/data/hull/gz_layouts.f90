! Expected records of the righting-arm files, written by gfortran from the record layouts
! (time step A,I5,7E14.6; forces A,6E14.6; statistics 3E14.6,2(E14.6,F7.1),2F10.1,E14.6;
! curve F6.1,G15.6 ...) with the values of tests/hull/gz_test.cpp.
! Build and run:  gfortran -o /tmp/gz_layouts gz_layouts.f90 && (cd tests/data/hull && /tmp/gz_layouts)
program gz_layouts
  implicit none
  real :: pos(6), f(6), pa(3), pg(3), na(3), ng(3)
  integer :: e
  pos = (/ 1.5, -0.25, 0.033, 2.0, -1.25, 90.0 /)
  f = (/ 0.0, 1.0e5, 9.64974e7, -1.2e3, 73.0, 0.5 /)
  pa = (/ 0.0, 45.0, 90.0 /)
  pg = (/ 0.05, 0.785, -1.0 /)
  na = (/ 0.0, -45.0, -90.0 /)
  ng = (/ 0.05, -0.785, 1.0 /)
  open(10, file='gz_layouts.txt', status='replace')
  write(10, '(a)') 'Righting arm (GZ) curve calculation for dynamic stability analysis'
  write(10, '(a)') 'Righting arm (GZ) curve calculation for dynamic stability analysis'
  write(10, '(a)') '   Time         Effective GZ  Effective GM     Max. +GZ  @ Heel     Max. -GZ  @ Heel ' // &
                   '  +Vanish   -Vanish    Roll'
  write(10, '(a)') 'Righting arm (GZL) curve calculation for dynamic stability analysis'
  write(10, '(a)') 'Righting arm (GZ) curve calculation for dynamic stability analysis'
  write(10, '(a)') '   Time         Effective GZ  Effective GM     Max. +GZ  @ Trim     Max. -GZ  @ Trim ' // &
                   '  +Vanish   -Vanish    Pitch'
  write(10, '(a)') 'Righting arm (GZ) curve calculation for dynamic stability analysis'
  write(10, '(a)') '   Time           GM (vol)      GM (Pres)     Volume        Fz/rho*g      LCB (local)' // &
                   '   VCB          WP area'
  write(10, '(a)') 'Waterling geometry from dynamic stability analysis'
  write(10, '(A,I5,7E14.6)') 'Time Step', 5, 12.5, pos
  write(10, '(A,6E14.6)') 'Force/Moment', f
  write(10, '(1X,A)') 'ERROR - dbuoyfdz=0.0'
  write(10, '(1X,A)') 'ERROR - singular matrix in balancing iteration'
  write(10, '(/,1X,A,F10.5,A,I5)') 'WARNING - sinkage/trim did not converge for heel=', -87.5, ' at time step=', 5
  write(10, '(A,E14.6)') 'Current   GZ=', 0.0
  write(10, '(A,E14.6)') 'Effective GM=', 0.5684
  write(10, '(A,E14.6,A,F6.1)') 'Maximum  GZ=', 0.785, ' at heel=', 45.0
  write(10, '(A,E14.6,A,F6.1)') 'Maximum  GZ=', -0.785, ' at heel=', -45.0
  write(10, '(A,F6.1)') 'Vanishing stability at +heel=', 70.06
  write(10, '(A,F6.1)') 'Vanishing stability at -heel=', -70.06
  write(10, '(A)') 'Righting moment/arm curve'
  write(10, '(A)') 'Heel   Arm'
  do e = 3, 2, -1
    write(10, '(F6.1,G15.6)') na(e), ng(e)
  end do
  do e = 1, 3
    write(10, '(F6.1,G15.6)') pa(e), pg(e)
  end do
  write(10, '(A,E14.6)') 'Current   GZL=', 0.0
  write(10, '(A,E14.6)') 'Effective GML=', 135.9
  write(10, '(A,E14.6,A,F6.1)') 'Maximum  GZL=', 0.785, ' at trim=', 45.0
  write(10, '(A,E14.6,A,F6.1)') 'Maximum  GZL=', -0.785, ' at trim=', -45.0
  write(10, '(A,F6.1)') 'Vanishing stability at +trim=', 70.06
  write(10, '(A,F6.1)') 'Vanishing stability at -trim=', -70.06
  write(10, '(A)') 'Pitch righting moment/arm curve'
  write(10, '(A)') 'Pitch  Arm'
  do e = 3, 2, -1
    write(10, '(F6.1,G15.6)') na(e), ng(e)
  end do
  do e = 1, 3
    write(10, '(F6.1,G15.6)') pa(e), pg(e)
  end do
  write(10, '(3E14.6,2(E14.6,F7.1),2F10.1,E14.6)') 12.5, 0.0, 0.5684, 0.785, 45.0, -0.785, -45.0, 70.06, -70.06, 2.0
  write(10, '(3E14.6,2(E14.6,F7.1),2F10.1,E14.6)') 12.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0
  write(10, '(10E14.6)') 12.5, 0.531, 0.5684, 9600.0, 9415.3, -0.25, -3.0, 1600.0
  write(10, '(10E14.6)') 12.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0
  close(10)
end program gz_layouts
